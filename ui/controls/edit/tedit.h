// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/edit/editbuffer.h"
#include "ui/controls/edit/visibleline.h"
#include "ui/forms/formcontrol.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QPoint>
#include <QWidget>

class QStyleOptionFrame;

// A single-line edit box that takes any text of any length, whose height follows its
// font, and that selects its whole text when it gets the focus from the keyboard or
// from the window's activation (but not from a click).
// It lays out and draws only the part of its text that can be seen (VisibleLine) and keeps the
// text in pieces with a history of the edits (EditBuffer): a text of fifty megabytes takes a key,
// a paste or a blink of the cursor as quickly as a short one, and what it tells a screen reader
// is bounded however much changed. Otherwise it is the platform's line edit: its keys, mouse
// gestures and undo steps, the clipboard and the X11 selection, dragged and dropped text, a
// context menu, input methods, text that runs from right to left and an accessible text
// interface. Its interface keeps the names of the platform's line edit where it has the same
// meaning.
class TEdit : public QWidget, public FormControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

  public:
    explicit TEdit(QWidget *parent = nullptr);

    QString text() const { return m_buffer.text().toString(); }
    // The text as it is held, to read stretches of it without putting it together.
    const PieceText &textPieces() const { return m_buffer.text(); }
    QString selectedText() const { return m_buffer.selectedText(); }
    bool hasSelectedText() const { return m_buffer.hasSelection(); }
    // -1 without a selection.
    qsizetype selectionStart() const;
    qsizetype selectionEnd() const;
    qsizetype cursorPosition() const { return m_buffer.cursor(); }
    void setCursorPosition(qsizetype position);
    // Selects from the anchor to the cursor, which ends there.
    void setSelection(qsizetype anchor, qsizetype cursor);
    bool isUndoAvailable() const { return m_buffer.canUndo(); }
    bool isRedoAvailable() const { return m_buffer.canRedo(); }

    // The box of the character at the position, in the edit box's coordinates, once the view
    // shows it; an empty rectangle for a character out of view.
    QRect characterRect(qsizetype position) const;
    // The cursor position nearest to the point.
    qsizetype positionAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  public slots:
    // A new text without history, the cursor at its end.
    void setText(const QString &text);
    // Replaces the selection, or inserts at the cursor.
    void insert(const QString &text);
    // What an assistive tool's edit does: the text between the positions replaced, the cursor
    // then at the end of the text, where the platform's line edit leaves it.
    void replaceText(qsizetype start, qsizetype end, const QString &text);
    void selectAll();
    void deselect();
    void copy() const;
    void cut();
    void paste();
    void undo();
    void redo();

  signals:
    void textChanged(const QString &text);
    void selectionChanged();
    void cursorPositionChanged();

  protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

  private:
    struct Caret
    {
        qsizetype cursor = 0;
        qsizetype anchor = 0;
    };

    void applyAutoSize() override;
    void initStyleOption(QStyleOptionFrame *option) const;
    QRect lineRect() const;
    QPoint lineOrigin() const;
    bool leftToRight() const { return m_direction == Qt::LeftToRight; }

    bool handleStandardKey(QKeyEvent *event);
    bool handleBackspace(QKeyEvent *event);
    static bool isTypedText(const QKeyEvent *event);
    static bool isEditingShortcut(const QKeyEvent *event);

    // The line edit's own editing steps, which its keys, mouse and menu are made of.
    void moveCursor(qsizetype position, bool select);
    // By one character or word in the text's order; the keys pass the text's direction.
    void cursorCharacter(bool select, bool forward);
    void cursorWord(bool select, bool forward);
    void cursorWordForward(bool select);
    void cursorWordBackward(bool select);
    void home(bool select) { moveCursor(0, select); }
    void end(bool select) { moveCursor(m_buffer.text().size(), select); }
    void del();
    void deleteSelection();
    void backspace();
    void selectWordAt(qsizetype position);
    enum class Telling { ChangesFirst, CaretOnly, CaretFirst };
    void applied(const TextChanges &changes, Caret before, Telling telling = Telling::ChangesFirst);
    void textReplaced(Caret before);
    void moved(Caret before);
    Caret currentCaret() const { return {m_buffer.cursor(), m_buffer.anchor()}; }
    // The text's direction, which its first letter with one gives.
    void followTextDirection();
    void copyTo(QClipboard::Mode mode) const;
    void pasteFrom(QClipboard::Mode mode);
    void commitPreedit();
    void dropPreedit();
    // Where in the text being composed the point lies, or -1 off it.
    int preeditPositionAt(QPoint point) const;
    bool sendsToInputMethod(QMouseEvent *event);

    bool showsCursor() const;
    void restartBlinking();
    void updateCursor();
    // Where the text an input method may read around the cursor begins and ends.
    std::pair<qsizetype, qsizetype> surroundingRange() const;

    const VisibleLine &view() const;
    const VisibleLine &scrolledView();

    EditBuffer m_buffer;
    // Laid out when it is next read, scrolled when it is next drawn.
    mutable VisibleLine m_line;
    mutable bool m_viewStale = true;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    QBasicTimer m_blinkTimer;
    bool m_blinkOn = true;
    // The cursor shows where dragged text would be dropped.
    bool m_dropCaretShown = false;
    QBasicTimer m_tripleClickTimer;
    QPoint m_tripleClickPoint;
    QPoint m_mousePressPoint;
    QString m_preedit;
    int m_preeditCursor = 0;
    bool m_preeditHidesCursor = false;
};
