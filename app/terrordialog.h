// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

class HeightForWidthScrollArea;

// The report of an error that escaped an event handler: OK goes on, Abort ends the
// program. Escape and the close box count as OK. The box fits the screen it appears on:
// its text wraps, between any two characters if need be, and its buttons stay in reach.
class TErrorDialog : public QMessageBox
{
    Q_OBJECT

  public:
    // Every text short enough for the search box's parser to read (255 bytes) gives a
    // message below this, so only texts refused for their length are shortened.
    static constexpr qsizetype MaxShownLength = 300;

    TErrorDialog(const QString &title, const QString &message, QWidget *parent = nullptr);

    static QString textFor(const QString &message);
    // The message up to MaxShownLength; beyond, its two ends around an ellipsis.
    static QString shownMessage(const QString &message);
    bool abortChosen() const;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void showTextWrappedAnywhere();
    // Narrows or widens the box to what the screen's free area holds, its frame included.
    void fitToScreen();
    QSize roomOnScreen() const;
    void keepOnScreen(const QSize &room);
    int titleWidth() const;

    QPushButton *m_ok = nullptr;
    QPushButton *m_abort = nullptr;
    HeightForWidthScrollArea *m_textArea = nullptr;
};
