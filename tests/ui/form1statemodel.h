#pragma once

#include <QString>

#include <cstdint>

// The main window's eight reachable states as a table: which buttons are enabled, what
// the label shows, whether the values are zeros, and where each action leads. A test
// walks it beside the real window and compares after every step.
class Form1StateModel
{
  public:
    enum class Action { Fill, Reset, Search, BadSearch };

    // Whether the action's button is enabled, so that the action leads anywhere.
    bool Acts(Action action) const;
    // `answer` is what a search that gets past the conversion shows, "JA" or "NEIN".
    void Apply(Action action, const QString &answer = {});

    QString Label() const { return m_label; }
    // The table's own column, to cross-check the label the walk tracks.
    bool AnswerShown() const;
    bool Zeros() const;
    // "b2 b3 b4 label", as Form1Driver::State() reads the window.
    QString Expected() const;

    // Computed from the values without the scan under test.
    static QString AnswerFor(std::int64_t value);
    static bool ValuesAllZero();

  private:
    int m_state = 1;
    QString m_label = QStringLiteral("???");
};
