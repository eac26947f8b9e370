// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/editbuffer.h"
#include "ui/controls/visibleline.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QPoint>
#include <QWidget>

class QStyleOptionFrame;

// A single-line edit box that takes any text of any length, whose height follows its
// font, and that selects its whole text when it gets the focus from the keyboard or
// from the window's activation (but not from a click).
// It lays out and draws only the part of its text that can be seen (VisibleLine) and keeps the
// text in one string with a history of whole-string changes (EditBuffer): a text of fifty
// megabytes takes a key, a paste or a blink of the cursor as quickly as a short one. Otherwise it
// is the platform's edit box: the keys and mouse gestures of a line edit, the clipboard and the
// X11 selection, dropped text, undo, a context menu, input methods and an accessible text
// interface. Its
// interface keeps the names of the platform's line edit where it has the same meaning.
class TEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

  public:
    explicit TEdit(QWidget *parent = nullptr);

    QString text() const { return m_buffer.Text(); }
    QString selectedText() const { return m_buffer.SelectedText(); }
    bool hasSelectedText() const { return m_buffer.HasSelection(); }
    qsizetype selectionStart() const { return m_buffer.SelectionStart(); }
    qsizetype selectionEnd() const { return m_buffer.SelectionEnd(); }
    qsizetype cursorPosition() const { return m_buffer.Cursor(); }
    void setCursorPosition(qsizetype position);
    // Selects from the anchor to the cursor, which ends there.
    void setSelection(qsizetype anchor, qsizetype cursor);
    bool isUndoAvailable() const { return m_buffer.CanUndo(); }
    bool isRedoAvailable() const { return m_buffer.CanRedo(); }

    // The box of the character at the position, in the edit box's coordinates, once the view
    // shows it; an empty rectangle for a character out of view.
    QRect CharacterRect(qsizetype position) const;
    // The cursor position nearest to the point.
    qsizetype PositionAt(QPoint point) const;

    void AdjustSize();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  public slots:
    void setText(const QString &text);
    // Replaces the selection, or inserts at the cursor.
    void insert(const QString &text);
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

    void InitStyleOption(QStyleOptionFrame *option) const;
    QRect LineRect() const;
    QPoint LineOrigin() const;
    bool HandleEditingKey(QKeyEvent *event);
    bool HandleMovingKey(QKeyEvent *event);
    static bool IsTypedText(const QKeyEvent *event);
    static bool IsEditingShortcut(const QKeyEvent *event);

    void MoveTo(qsizetype position, bool select);
    void Replace(qsizetype start, qsizetype end, const QString &text,
                 EditBuffer::Typing typing = EditBuffer::Typing::No);
    void DeleteSelection();
    void DeleteTo(qsizetype position);
    void Changed(const TextChange &change, Caret before);
    void Moved(Caret before);
    Caret CurrentCaret() const { return {m_buffer.Cursor(), m_buffer.Anchor()}; }
    void CopyTo(QClipboard::Mode mode) const;
    void PasteFrom(QClipboard::Mode mode);
    void CommitPreedit();

    bool ShowsCursor() const;
    void RestartBlinking();
    void UpdateCursor();
    // Where the text an input method may read around the cursor begins and ends.
    std::pair<qsizetype, qsizetype> SurroundingRange() const;

    EditBuffer m_buffer;
    VisibleLine m_line;
    QBasicTimer m_blinkTimer;
    bool m_blinkOn = true;
    QBasicTimer m_tripleClickTimer;
    QPoint m_tripleClickPoint;
    QString m_preedit;
    int m_preeditCursor = 0;
    bool m_preeditHidesCursor = false;
};
