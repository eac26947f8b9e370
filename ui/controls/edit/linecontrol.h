// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/edit/editbuffer.h"
#include "ui/controls/edit/visibleline.h"

#include <QClipboard>
#include <QObject>
#include <QVariant>

class QInputMethodEvent;
class QKeyEvent;

// What a single-line edit box does with its text, apart from the widget, as QLineEdit's own
// line control is: it holds the text with its history (EditBuffer), the part of it that can be
// seen (VisibleLine) and the text an input method is composing, and turns keys, input method
// events and the box's editing steps into edits by QLineEdit's rules. It draws nothing and knows
// no screen reader: it tells the widget what changed by its signals, in the order in which a
// screen reader is to hear it.
class LineControl : public QObject
{
    Q_OBJECT

  public:
    explicit LineControl(QObject *parent = nullptr);

    const PieceText &text() const { return m_buffer.text(); }
    qsizetype cursor() const { return m_buffer.cursor(); }
    qsizetype anchor() const { return m_buffer.anchor(); }
    qsizetype selectionStart() const { return m_buffer.selectionStart(); }
    qsizetype selectionEnd() const { return m_buffer.selectionEnd(); }
    bool hasSelection() const { return m_buffer.hasSelection(); }
    QString selectedText() const { return m_buffer.selectedText(); }
    bool canUndo() const { return m_buffer.canUndo(); }
    bool canRedo() const { return m_buffer.canRedo(); }

    bool hasPreedit() const { return !m_preedit.isEmpty(); }
    int preeditCursor() const { return m_preeditCursor; }
    // The input method asked for its own cursor in the composed text to be hidden.
    bool preeditHidesCursor() const { return m_preeditHidesCursor; }

    void setFont(const QFont &font);
    void setLineWidth(int width);
    // Laid out around the cursor when it is read; it scrolls only by scrollVisibleLine.
    const VisibleLine &visibleLine() const;
    // Scrolls to keep the cursor in view, as QLineEdit does when it paints, not at each step of
    // an edit.
    void scrollVisibleLine();
    // The boxes of the cursor and of the anchor, in the line's coordinates.
    QRect cursorRect(int cursorWidth) const;
    QRect anchorRect(int cursorWidth) const;

    // Whether the key was one of the box's: edited, moved, copied, or typed.
    bool processKeyEvent(QKeyEvent *event);
    void processInputMethodEvent(QInputMethodEvent *event);
    // The answers that depend on the text only; an invalid value for the others.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    // The keys the box takes for itself even where the window has a shortcut on them.
    static bool isEditingShortcut(const QKeyEvent *event);

    // The box's own editing steps, which its keys, mouse and menu are made of.
    void setText(const QString &text);
    void insert(const QString &text);
    // The text between the positions replaced, the cursor then at the end of the text, where
    // QLineEdit leaves it.
    void replaceText(qsizetype start, qsizetype end, const QString &text);
    void setCursorPosition(qsizetype position);
    void setSelection(qsizetype anchor, qsizetype cursor);
    void moveCursor(qsizetype position, bool select);
    void home(bool select) { moveCursor(0, select); }
    void end(bool select) { moveCursor(m_buffer.text().size(), select); }
    void selectAll();
    void deselect();
    // Selects the word at the position, where the position counts in the text without the text
    // being composed, or at preeditPosition in that text when it is not -1.
    void selectWordAt(qsizetype position, int preeditPosition);
    void deleteSelection();
    void copy() const { copyTo(QClipboard::Clipboard); }
    void cut();
    void paste() { pasteFrom(QClipboard::Clipboard); }
    void copyTo(QClipboard::Mode mode) const;
    void pasteFrom(QClipboard::Mode mode);
    void undo();
    void redo();
    // Puts down the text the input method is composing.
    void commitPreedit();

  signals:
    // Read text() for the new text: putting a huge text together costs a copy of it.
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();
    // A change as a screen reader is to hear of it, at the moment it is to hear of it, with at
    // most a few thousand characters of what was removed and inserted.
    void textChangeToAnnounce(const TextChange &change);
    // Ends every editing step, whether it changed anything or not.
    void stepDone();
    // The visible line looks different, with the text and the cursor where they were.
    void updateNeeded();

  private:
    bool leftToRight() const { return m_direction == Qt::LeftToRight; }
    static bool isTypedText(const QKeyEvent *event);
    bool handleStandardKey(QKeyEvent *event);
    bool handleBackspace(QKeyEvent *event);

    // By one character or word in the text's order; the keys pass the text's direction.
    void cursorCharacter(bool select, bool forward);
    void cursorWord(bool select, bool forward);
    void cursorWordForward(bool select);
    void cursorWordBackward(bool select);
    void del();
    void backspace();
    enum class Telling { ChangesFirst, CaretOnly, CaretFirst };
    void applied(const TextChanges &changes, Caret before, Telling telling = Telling::ChangesFirst);
    // A bounded stretch of the change.
    void announce(const TextChange &change);
    void textReplaced(Caret before);
    void moved(Caret before);
    // The text's direction, which its first letter with one gives.
    void followTextDirection();
    void dropPreedit();
    // Where the text an input method may read around the cursor begins and ends.
    std::pair<qsizetype, qsizetype> surroundingRange() const;

    EditBuffer m_buffer;
    mutable VisibleLine m_visibleLine;
    mutable bool m_visibleLineStale = true;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    QString m_preedit;
    int m_preeditCursor = 0;
    bool m_preeditHidesCursor = false;
};
