// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/editbuffer.h"
#include "ui/controls/visibleline.h"
#include "ui/platform/formcontrol.h"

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
class TEdit : public QWidget, public FormControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

  public:
    explicit TEdit(QWidget *parent = nullptr);

    QString text() const { return m_buffer.Text(); }
    QString selectedText() const { return m_buffer.selectedText(); }
    bool hasSelectedText() const { return m_buffer.hasSelection(); }
    qsizetype selectionStart() const { return m_buffer.selectionStart(); }
    qsizetype selectionEnd() const { return m_buffer.selectionEnd(); }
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

    void applyAutoSize() override;
    void initStyleOption(QStyleOptionFrame *option) const;
    QRect lineRect() const;
    QPoint lineOrigin() const;
    bool handleEditingKey(QKeyEvent *event);
    bool handleMovingKey(QKeyEvent *event);
    static bool isTypedText(const QKeyEvent *event);
    static bool isEditingShortcut(const QKeyEvent *event);

    void moveTo(qsizetype position, bool select);
    void replace(qsizetype start, qsizetype end, const QString &text,
                 EditBuffer::Typing typing = EditBuffer::Typing::No);
    void deleteSelection();
    void deleteTo(qsizetype position);
    void changed(const TextChange &change, Caret before);
    void moved(Caret before);
    Caret currentCaret() const { return {m_buffer.cursor(), m_buffer.anchor()}; }
    void copyTo(QClipboard::Mode mode) const;
    void pasteFrom(QClipboard::Mode mode);
    void commitPreedit();

    bool showsCursor() const;
    void restartBlinking();
    void updateCursor();
    // Where the text an input method may read around the cursor begins and ends.
    std::pair<qsizetype, qsizetype> surroundingRange() const;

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
