// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/edit/linecontrol.h"
#include "ui/forms/formcontrol.h"

#include <QBasicTimer>
#include <QPoint>
#include <QWidget>

class QStyleOptionFrame;

// A single-line edit box that takes any text of any length, whose height follows its
// font, and that selects its whole text when it gets the focus from the keyboard or
// from the window's activation (but not from a click).
// It lays out and draws only the part of its text that can be seen (VisibleLine) and keeps the
// text in pieces with a history of the edits (EditBuffer): a text of fifty megabytes takes a key,
// a paste or a blink of the cursor as quickly as a short one, and what it tells a screen reader
// is bounded however much changed. Otherwise it is QLineEdit: its keys, mouse gestures and undo
// steps, the clipboard and the X11 selection, dragged and dropped text, a context menu, input
// methods, text that runs from right to left and an accessible text interface. Its interface
// keeps QLineEdit's names where they have the same meaning. As QLineEdit does, it leaves the
// text, the keys and the input method to a line control (LineControl) and keeps the events, the
// painting, the focus, the blinking cursor, the menu, drag and drop and the screen reader.
class TEdit : public QWidget, public FormControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

  public:
    explicit TEdit(QWidget *parent = nullptr);

    QString text() const { return m_control.text().toString(); }
    // The text as it is held, to read stretches of it without putting it together.
    const PieceText &textPieces() const { return m_control.text(); }
    QString selectedText() const { return m_control.selectedText(); }
    bool hasSelectedText() const { return m_control.hasSelection(); }
    // -1 without a selection.
    qsizetype selectionStart() const;
    qsizetype selectionEnd() const;
    qsizetype cursorPosition() const { return m_control.cursor(); }
    void setCursorPosition(qsizetype position) { m_control.setCursorPosition(position); }
    // Selects from the anchor to the cursor, which ends there.
    void setSelection(qsizetype anchor, qsizetype cursor)
    {
        m_control.setSelection(anchor, cursor);
    }
    bool isUndoAvailable() const { return m_control.canUndo(); }
    bool isRedoAvailable() const { return m_control.canRedo(); }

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
    void setText(const QString &text) { m_control.setText(text); }
    // Replaces the selection, or inserts at the cursor.
    void insert(const QString &text) { m_control.insert(text); }
    // What an assistive tool's edit does: the text between the positions replaced, the cursor
    // then at the end of the text, where QLineEdit leaves it.
    void replaceText(qsizetype start, qsizetype end, const QString &text)
    {
        m_control.replaceText(start, end, text);
    }
    void selectAll() { m_control.selectAll(); }
    void deselect() { m_control.deselect(); }
    void copy() const { m_control.copy(); }
    void cut() { m_control.cut(); }
    void paste() { m_control.paste(); }
    void undo() { m_control.undo(); }
    void redo() { m_control.redo(); }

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
    void applyAutoSize() override;
    void initStyleOption(QStyleOptionFrame *option) const;
    QRect lineRect() const;
    QPoint lineOrigin() const;
    int cursorWidth() const;

    // What the line control tells, passed on to the window and to a screen reader.
    void announceTextChange(const TextChange &change);
    void announceSelection();
    void announceCursor();
    void stepDone();

    // Where in the text being composed the point lies, or -1 off it.
    int preeditPositionAt(QPoint point) const;
    bool sendsToInputMethod(QMouseEvent *event);

    bool showsCursor() const;
    void restartBlinking();
    void updateCursor();

    LineControl m_control;
    QBasicTimer m_blinkTimer;
    bool m_blinkOn = true;
    // The cursor shows where dragged text would be dropped.
    bool m_dropCaretShown = false;
    QBasicTimer m_tripleClickTimer;
    QPoint m_tripleClickPoint;
    QPoint m_mousePressPoint;
};
