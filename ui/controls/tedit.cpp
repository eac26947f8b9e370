// SPDX-License-Identifier: MIT
#include "ui/controls/tedit.h"

#include "ui/controls/teditaccessible.h"
#include "ui/controls/textboundaries.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>

#include <limits>

namespace {

// The margins of the platform's line edit between its frame and its text.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

// An input method reads this much text to either side of the cursor, not the whole text.
constexpr qsizetype SurroundingReach = 1024;

} // namespace

TEdit::TEdit(QWidget *parent) : QWidget(parent)
{
    [[maybe_unused]] static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&TEditAccessible::create);
        return true;
    }();

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    m_line.SetFont(font());
    m_line.SetDirection(layoutDirection());
}

void TEdit::setText(const QString &text)
{
    if (text == m_buffer.Text()) {
        return;
    }
    CommitPreedit();
    const Caret before = CurrentCaret();
    TextChange change{0, m_buffer.Text(), text};
    m_buffer.SetText(text);
    Changed(change, before);
}

void TEdit::insert(const QString &text)
{
    Replace(m_buffer.SelectionStart(), m_buffer.SelectionEnd(), text);
}

void TEdit::setCursorPosition(qsizetype position)
{
    MoveTo(std::clamp<qsizetype>(position, 0, m_buffer.Text().size()), false);
}

void TEdit::setSelection(qsizetype anchor, qsizetype cursor)
{
    CommitPreedit();
    const Caret before = CurrentCaret();
    m_buffer.SetSelection(anchor, cursor);
    Moved(before);
}

void TEdit::selectAll()
{
    setSelection(0, m_buffer.Text().size());
}

void TEdit::deselect()
{
    setSelection(m_buffer.Cursor(), m_buffer.Cursor());
}

void TEdit::copy() const
{
    CopyTo(QClipboard::Clipboard);
}

void TEdit::cut()
{
    if (m_buffer.HasSelection()) {
        copy();
        DeleteSelection();
    }
}

void TEdit::paste()
{
    PasteFrom(QClipboard::Clipboard);
}

void TEdit::undo()
{
    CommitPreedit();
    const Caret before = CurrentCaret();
    if (const auto change = m_buffer.Undo()) {
        Changed(*change, before);
    }
}

void TEdit::redo()
{
    CommitPreedit();
    const Caret before = CurrentCaret();
    if (const auto change = m_buffer.Redo()) {
        Changed(*change, before);
    }
}

void TEdit::CopyTo(QClipboard::Mode mode) const
{
    if (m_buffer.HasSelection()) {
        QGuiApplication::clipboard()->setText(m_buffer.SelectedText(), mode);
    }
}

void TEdit::PasteFrom(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() || m_buffer.HasSelection()) {
        m_buffer.Separate();
        insert(pasted);
        m_buffer.Separate();
    }
}

void TEdit::MoveTo(qsizetype position, bool select)
{
    CommitPreedit();
    const Caret before = CurrentCaret();
    m_buffer.MoveCursor(position, select);
    Moved(before);
}

void TEdit::Replace(qsizetype start, qsizetype end, const QString &text, EditBuffer::Typing typing)
{
    if (start == end && text.isEmpty()) {
        return;
    }
    const Caret before = CurrentCaret();
    Changed(m_buffer.Replace(start, end, text, typing), before);
}

void TEdit::DeleteSelection()
{
    Replace(m_buffer.SelectionStart(), m_buffer.SelectionEnd(), QString());
}

void TEdit::DeleteTo(qsizetype position)
{
    if (m_buffer.HasSelection()) {
        DeleteSelection();
    } else {
        Replace(std::min(position, m_buffer.Cursor()), std::max(position, m_buffer.Cursor()),
                QString());
    }
}

void TEdit::Changed(const TextChange &change, Caret before)
{
    m_line.TextChanged(change);
    if (change.removed.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, int(change.position), change.inserted);
        inserted.setCursorPosition(int(m_buffer.Cursor()));
        QAccessible::updateAccessibility(&inserted);
    } else if (change.inserted.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, int(change.position), change.removed);
        removed.setCursorPosition(int(m_buffer.Cursor()));
        QAccessible::updateAccessibility(&removed);
    } else {
        QAccessibleTextUpdateEvent updated(this, int(change.position), change.removed,
                                           change.inserted);
        updated.setCursorPosition(int(m_buffer.Cursor()));
        QAccessible::updateAccessibility(&updated);
    }
    emit textChanged(m_buffer.Text());
    Moved(before);
}

void TEdit::Moved(Caret before)
{
    m_line.Follow(m_buffer.Text(), m_buffer.Cursor());
    const Caret after = CurrentCaret();
    const bool hadSelection = before.cursor != before.anchor;
    if (before.cursor != after.cursor) {
        QAccessibleTextCursorEvent moved(this, int(after.cursor));
        QAccessible::updateAccessibility(&moved);
        emit cursorPositionChanged();
    }
    if ((hadSelection || m_buffer.HasSelection()) &&
        (before.cursor != after.cursor || before.anchor != after.anchor)) {
        QAccessibleTextSelectionEvent selected(this, int(m_buffer.SelectionStart()),
                                               int(m_buffer.SelectionEnd()));
        selected.setCursorPosition(int(after.cursor));
        QAccessible::updateAccessibility(&selected);
        emit selectionChanged();
    }
    RestartBlinking();
    update();
    updateMicroFocus();
}

void TEdit::CommitPreedit()
{
    if (m_preedit.isEmpty()) {
        return;
    }
    QGuiApplication::inputMethod()->commit();
    if (!m_preedit.isEmpty()) {
        m_preedit.clear();
        m_preeditCursor = 0;
        m_preeditHidesCursor = false;
        m_line.SetPreedit(0, QString(), {});
        m_line.Follow(m_buffer.Text(), m_buffer.Cursor());
        update();
    }
}

void TEdit::AdjustSize()
{
    resize(width(), sizeHint().height());
}

void TEdit::InitStyleOption(QStyleOptionFrame *option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QSize TEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * VerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * HorizontalMargin;
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * VerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QRect TEdit::LineRect() const
{
    QStyleOptionFrame option;
    InitStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int height = fontMetrics().height();
    return QRect(contents.x() + HorizontalMargin,
                 contents.y() + (contents.height() - height + 1) / 2,
                 contents.width() - 2 * HorizontalMargin, height);
}

// The top-left corner of the laid out line: its baseline stays where the font's own would be,
// whatever fallback fonts the visible characters need.
QPoint TEdit::LineOrigin() const
{
    return LineRect().topLeft() - QPoint(0, m_line.Ascent() - fontMetrics().ascent());
}

QRect TEdit::CharacterRect(qsizetype position) const
{
    if (position < m_line.LaidOutStart() || position >= m_line.LaidOutEnd()) {
        return QRect();
    }
    const qreal left = m_line.X(position);
    const qreal right = m_line.X(TextBoundaries::NextCharacter(m_buffer.Text(), position));
    const QRect line = LineRect();
    const QRect box(QPoint(line.x() + qRound(std::min(left, right)), line.y()),
                    QPoint(line.x() + qRound(std::max(left, right)) - 1, line.bottom()));
    return box.intersected(line);
}

qsizetype TEdit::PositionAt(QPoint point) const
{
    return m_line.PositionAt(point.x() - LineRect().x());
}

bool TEdit::ShowsCursor() const
{
    if (!hasFocus() || m_preeditHidesCursor) {
        return false;
    }
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return !m_buffer.HasSelection() ||
           style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this);
}

void TEdit::RestartBlinking()
{
    m_blinkTimer.stop();
    m_blinkOn = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2) {
        m_blinkTimer.start(flashTime / 2, this);
    }
    UpdateCursor();
}

void TEdit::UpdateCursor()
{
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    update(m_line.CursorRect(m_buffer.Cursor(), m_preeditCursor, width).translated(LineOrigin()));
}

void TEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const QPalette &colours = palette();
    painter.setPen(colours.text().color());
    QTextCharFormat selected;
    selected.setBackground(colours.brush(QPalette::Highlight));
    selected.setForeground(colours.brush(QPalette::HighlightedText));
    const QPoint origin = LineOrigin();
    m_line.Draw(&painter, origin, contents, {m_buffer.SelectionStart(), m_buffer.SelectionEnd()},
                selected);
    if (m_blinkOn && ShowsCursor()) {
        m_line.DrawCursor(&painter, origin, m_buffer.Cursor(), m_preeditCursor,
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

void TEdit::resizeEvent(QResizeEvent *)
{
    m_line.SetWidth(LineRect().width());
    m_line.Follow(m_buffer.Text(), m_buffer.Cursor());
}

void TEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        m_line.SetFont(font());
        AdjustSize();
        break;
    case QEvent::LayoutDirectionChange:
        m_line.SetDirection(layoutDirection());
        break;
    case QEvent::StyleChange:
        m_line.SetWidth(LineRect().width());
        break;
    default:
        return;
    }
    m_line.Follow(m_buffer.Text(), m_buffer.Cursor());
    update();
}

void TEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blinkTimer.timerId()) {
        m_blinkOn = !m_blinkOn;
        if (ShowsCursor()) {
            UpdateCursor();
        }
    } else if (event->timerId() == m_tripleClickTimer.timerId()) {
        m_tripleClickTimer.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::ActiveWindowFocusReason:
        selectAll();
        break;
    default:
        break;
    }
    RestartBlinking();
    update();
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        deselect();
    }
    m_blinkTimer.stop();
    update();
}

bool TEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsEditingShortcut(key)) {
            key->accept();
        }
    } else if (event->type() == QEvent::KeyRelease) {
        RestartBlinking();
    }
    return QWidget::event(event);
}

// The keys the box takes for itself even where the window has a shortcut on them.
bool TEdit::IsEditingShortcut(const QKeyEvent *event)
{
    static const QKeySequence::StandardKey editing[] = {QKeySequence::Copy,
                                                        QKeySequence::Cut,
                                                        QKeySequence::Paste,
                                                        QKeySequence::Undo,
                                                        QKeySequence::Redo,
                                                        QKeySequence::SelectAll,
                                                        QKeySequence::MoveToNextWord,
                                                        QKeySequence::MoveToPreviousWord,
                                                        QKeySequence::SelectNextWord,
                                                        QKeySequence::SelectPreviousWord,
                                                        QKeySequence::MoveToStartOfLine,
                                                        QKeySequence::MoveToEndOfLine,
                                                        QKeySequence::SelectStartOfLine,
                                                        QKeySequence::SelectEndOfLine,
                                                        QKeySequence::MoveToStartOfDocument,
                                                        QKeySequence::MoveToEndOfDocument,
                                                        QKeySequence::SelectStartOfDocument,
                                                        QKeySequence::SelectEndOfDocument,
                                                        QKeySequence::DeleteCompleteLine};
    for (const QKeySequence::StandardKey key : editing) {
        if (event->matches(key)) {
            return true;
        }
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
        modifiers != Qt::KeypadModifier) {
        return false;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return event->key() < Qt::Key_Escape;
    }
}

bool TEdit::IsTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.front();
    // Joiners and direction marks, which some keyboards give with Ctrl+Shift.
    if (first.category() == QChar::Other_Format) {
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Left to the window: its default button, if it has one.
        event->ignore();
        return;
    }
    if (HandleMovingKey(event) || HandleEditingKey(event)) {
        if (QGuiApplication::clipboard()->supportsSelection()) {
            CopyTo(QClipboard::Selection);
        }
        event->accept();
    } else if (IsTypedText(event)) {
        Replace(m_buffer.SelectionStart(), m_buffer.SelectionEnd(), event->text(),
                EditBuffer::Typing::Yes);
        event->accept();
    } else {
        event->ignore();
    }
}

bool TEdit::HandleMovingKey(QKeyEvent *event)
{
    const QString &text = m_buffer.Text();
    const qsizetype cursor = m_buffer.Cursor();
    const bool selecting = event->modifiers() & Qt::ShiftModifier;
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::MoveToNextChar)) {
        // With a selection, the first step goes to its end, as on X11 desktops.
        MoveTo(m_buffer.HasSelection() ? m_buffer.SelectionEnd()
                                       : TextBoundaries::NextCharacter(text, cursor),
               false);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        MoveTo(m_buffer.HasSelection() ? m_buffer.SelectionStart()
                                       : TextBoundaries::PreviousCharacter(text, cursor),
               false);
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        MoveTo(TextBoundaries::NextCharacter(text, cursor), true);
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        MoveTo(TextBoundaries::PreviousCharacter(text, cursor), true);
    } else if (event->matches(QKeySequence::MoveToNextWord) ||
               event->matches(QKeySequence::SelectNextWord)) {
        MoveTo(TextBoundaries::NextWord(text, cursor), selecting);
    } else if (event->matches(QKeySequence::MoveToPreviousWord) ||
               event->matches(QKeySequence::SelectPreviousWord)) {
        MoveTo(TextBoundaries::PreviousWord(text, cursor), selecting);
    } else if (event->matches(QKeySequence::MoveToStartOfLine) ||
               event->matches(QKeySequence::MoveToStartOfBlock) ||
               event->matches(QKeySequence::MoveToStartOfDocument) ||
               event->matches(QKeySequence::SelectStartOfLine) ||
               event->matches(QKeySequence::SelectStartOfBlock) ||
               event->matches(QKeySequence::SelectStartOfDocument)) {
        MoveTo(0, selecting);
    } else if (event->matches(QKeySequence::MoveToEndOfLine) ||
               event->matches(QKeySequence::MoveToEndOfBlock) ||
               event->matches(QKeySequence::MoveToEndOfDocument) ||
               event->matches(QKeySequence::SelectEndOfLine) ||
               event->matches(QKeySequence::SelectEndOfBlock) ||
               event->matches(QKeySequence::SelectEndOfDocument)) {
        MoveTo(text.size(), selecting);
    } else {
        return false;
    }
    return true;
}

bool TEdit::HandleEditingKey(QKeyEvent *event)
{
    const QString &text = m_buffer.Text();
    const qsizetype cursor = m_buffer.Cursor();
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Paste)) {
        const bool fromSelection = event->key() == Qt::Key_Insert &&
                                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        PasteFrom(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        setSelection(cursor, text.size());
        cut();
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        selectAll();
        cut();
    } else if (event->matches(QKeySequence::Delete)) {
        DeleteTo(TextBoundaries::NextCharacter(text, cursor));
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        DeleteTo(TextBoundaries::NextWord(text, cursor));
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        DeleteTo(TextBoundaries::PreviousWord(text, cursor));
    } else if (event->key() == Qt::Key_Backspace &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        // One code point: a letter's marks go one by one.
        DeleteTo(TextBoundaries::PreviousCodePoint(text, cursor));
    } else {
        return false;
    }
    return true;
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    CommitPreedit();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (m_tripleClickTimer.isActive() &&
        (event->position().toPoint() - m_tripleClickPoint).manhattanLength() <
            QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    MoveTo(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        MoveTo(PositionAt(event->position().toPoint()), true);
    }
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        CopyTo(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        deselect();
        PasteFrom(QClipboard::Selection);
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const auto [start, end] =
        TextBoundaries::WordAt(m_buffer.Text(), PositionAt(event->position().toPoint()));
    setSelection(start, end);
    m_tripleClickTimer.start(QApplication::doubleClickInterval(), this);
    m_tripleClickPoint = event->position().toPoint();
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_preedit.isEmpty()) {
        return;
    }
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const QString &caption, QKeySequence::StandardKey key, bool enabled,
                         auto slot) {
        QAction *action = menu->addAction(caption, this, slot);
        if (key != QKeySequence::UnknownKey) {
            action->setShortcut(key);
        }
        action->setEnabled(enabled);
    };
    const bool selection = m_buffer.HasSelection();
    add(tr("&Undo"), QKeySequence::Undo, m_buffer.CanUndo(), &TEdit::undo);
    add(tr("&Redo"), QKeySequence::Redo, m_buffer.CanRedo(), &TEdit::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selection, &TEdit::cut);
    add(tr("&Copy"), QKeySequence::Copy, selection, &TEdit::copy);
    add(tr("&Paste"), QKeySequence::Paste,
        QGuiApplication::clipboard()->mimeData() &&
            QGuiApplication::clipboard()->mimeData()->hasText(),
        &TEdit::paste);
    add(tr("Delete"), QKeySequence::UnknownKey, selection, &TEdit::DeleteSelection);
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll,
        m_buffer.SelectionEnd() - m_buffer.SelectionStart() < m_buffer.Text().size(),
        &TEdit::selectAll);
    menu->popup(event->globalPos());
}

void TEdit::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

// The cursor follows the drag, to show where the text would go.
void TEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
        MoveTo(PositionAt(event->position().toPoint()), false);
    }
}

void TEdit::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    MoveTo(PositionAt(event->position().toPoint()), false);
    m_buffer.Separate();
    insert(event->mimeData()->text());
}

std::pair<qsizetype, qsizetype> TEdit::SurroundingRange() const
{
    const QString &text = m_buffer.Text();
    const qsizetype cursor = m_buffer.Cursor();
    const qsizetype start = cursor <= SurroundingReach
                                ? 0
                                : TextBoundaries::CharacterStartAt(text, cursor - SurroundingReach);
    const qsizetype end = text.size() - cursor <= SurroundingReach
                              ? text.size()
                              : TextBoundaries::CharacterStartAt(text, cursor + SurroundingReach);
    return {start, end};
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto [start, end] = SurroundingRange();
    const auto inSurrounding = [&](qsizetype position) {
        return QVariant(int(std::clamp(position, start, end) - start));
    };
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    switch (query) {
    case Qt::ImCursorRectangle:
        return m_line.CursorRect(m_buffer.Cursor(), m_preeditCursor, cursorWidth)
            .translated(LineOrigin());
    case Qt::ImAnchorRectangle:
        return m_line.CursorRect(m_buffer.Anchor(), 0, cursorWidth).translated(LineOrigin());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return inSurrounding(m_buffer.Cursor());
    case Qt::ImAnchorPosition:
        return inSurrounding(m_buffer.Anchor());
    case Qt::ImAbsolutePosition:
        return QVariant(qlonglong(m_buffer.Cursor()));
    case Qt::ImSurroundingText:
        return m_buffer.Text().mid(start, end - start);
    case Qt::ImCurrentSelection: {
        const qsizetype first = std::clamp(m_buffer.SelectionStart(), start, end);
        return m_buffer.Text().mid(first, std::clamp(m_buffer.SelectionEnd(), start, end) - first);
    }
    case Qt::ImMaximumTextLength:
        return std::numeric_limits<int>::max();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// Positions in the event's selection count from the start of the surrounding text that the
// input method read, as its replacement counts from the cursor.
void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const qsizetype surroundingStart = SurroundingRange().first;
    const bool input = !event->commitString().isEmpty() || event->preeditString() != m_preedit ||
                       event->replacementLength() > 0;
    if (input && m_buffer.HasSelection()) {
        DeleteSelection();
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const qsizetype start = m_buffer.Cursor() + event->replacementStart();
        Replace(start, start + event->replacementLength(), event->commitString(),
                EditBuffer::Typing::Yes);
    }
    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    m_preeditHidesCursor = false;
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const Caret before = CurrentCaret();
            m_buffer.SetSelection(surroundingStart + attribute.start,
                                  surroundingStart + attribute.start + attribute.length);
            Moved(before);
        } else if (attribute.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = attribute.start;
            m_preeditHidesCursor = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                formats.append({attribute.start, attribute.length, format});
            }
        }
    }
    m_line.SetPreedit(m_buffer.Cursor(), m_preedit, formats);
    m_line.Follow(m_buffer.Text(), m_buffer.Cursor());
    update();
    updateMicroFocus();
    event->accept();
}
