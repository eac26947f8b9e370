// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

#include <string_view>

class WrapAnywhereTextArea;
class QLabel;
class QShortcut;

// The report of an error that escaped an event handler: OK goes on, Abort ends the
// program. Escape and the close box count as OK. It is the toolkit's own message box, sized and
// placed as that box sizes and places itself. Only where that box would stick out of the screen
// does its text scroll, breaking between any two characters if need be, so that OK and Abort
// stay in reach.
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
    // The message with what it quotes (between its first and its last double quote) set apart as
    // runs of their own direction, where the quotation could turn the direction of the sentence
    // around it: a right-to-left word, or a character that changes direction, stays inside.
    static QString withQuotationIsolated(const QString &message);
    // The message read from its UTF-8 bytes as far as the box reads it: whole where it is shown
    // whole; else only its two ends, each as long as shownMessage looks at.
    static QString messageFromUtf8(std::string_view utf8);
    bool abortChosen() const;

  protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    struct Width
    {
        int pixels = 0;
        // False where a word of the text is wider than the box may be.
        bool wordsFit = true;
    };

    QLabel *messageLabel() const;
    // The resolution over the 96 dpi the toolkit's sizes are given for: the toolkit scales a whole
    // message box by it, where the style alone, left without the toolkit's scaling, scales only
    // the fonts and margins.
    qreal scale() const;
    void scaleIcon();
    void scaleButtons();
    void answerKeysOfBlockedWindows();
    // Shows the window anew where the compositor hid it alone, or may have left it elsewhere.
    void showAgainWhereHiddenOrMoved(Qt::WindowState state);
    void showAnew();
    // The width the toolkit's message box chooses for its text, title and buttons on this
    // screen, with its limits scaled to the resolution as the toolkit scales the whole box.
    // Wraps the text at words where the box chooses to.
    Width widthAsMessageBox();
    // As the message box sizes itself where that fits the screen; else as wide as the screen
    // allows, with the text scrolling and breaking anywhere.
    void fitToScreen();
    int heightAt(int width) const;
    // False where the message box has no text label of its own in its grid.
    bool moveTextIntoScrollArea();
    void forgetLayoutRequests();
    // The size the screen's free area holds, less the window's frame.
    QSize roomOnScreen() const;
    void keepOnScreen(const QSize &room);

    QPushButton *m_ok = nullptr;
    QPushButton *m_abort = nullptr;
    // Escape and Return typed into a window the box blocks
    QShortcut *m_blockedWindowKeys = nullptr;
    WrapAnywhereTextArea *m_textArea = nullptr;
    // The width the message box chose for itself before its text moved into the scroll area.
    int m_chosenWidth = 0;
    // Asked to be restored from maximised or full screen: to be shown anew once it is
    bool m_restoredFromMaximised = false;
};
