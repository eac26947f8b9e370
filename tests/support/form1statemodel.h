// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The main window's eight reachable states as a table: which buttons are enabled, what
// the label shows, whether the values are zeros, and where each action leads. It keeps
// its own record of the values the grid shows and answers a search from that record, not
// from the value set, so that a walk beside the real window checks the window's answers.
class Form1StateModel
{
  public:
    enum class Action { Fill, Reset, Search, BadSearch };

    // Whether the action's button is enabled, so that the action leads anywhere.
    bool acts(Action action) const;
    // `searched` is the value of a search that gets past the conversion.
    void apply(Action action, std::int64_t searched = 0);
    // Whether a search would need the values a fill put in, which the model cannot know.
    bool needsValues() const { return m_valuesUnknown; }
    // The value column as the grid shows it after a fill.
    void seeValues(const QStringList &valueColumn);

    QString label() const { return m_label; }
    // The table's own column, to cross-check the label the walk tracks.
    bool answerShown() const;
    bool zeros() const;
    // "b2 b3 b4 label", as Form1Driver::State() reads the window.
    QString expected() const;

  private:
    int m_state = 1;
    QString m_label = QStringLiteral("???");
    QStringList m_values = {QStringLiteral("0")};
    bool m_valuesUnknown = false;
};
