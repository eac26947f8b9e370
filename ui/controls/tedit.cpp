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

// The line takes its font and direction here because changeEvent() only tells it of later changes.
// Its width comes from resizeEvent(), once the box has a size.
TEdit::TEdit(QWidget *parent) : QWidget(parent), FormControl(this)
{
    // A local static is initialised once, so the factory is installed by the first edit box made
    // and not again by each further one.
    [[maybe_unused]] static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&TEditAccessible::create);
        return true;
    }();

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt may merge keys that come faster than they are handled into one event, so a key event's
    // text can hold several characters. keyPressEvent() inserts the whole of it.
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    m_line.setFont(font());
    m_line.setDirection(layoutDirection());
}

// Setting the text the box already holds does nothing: the cursor stays and no signal is sent.
// That also ends the loop when a slot of textChanged() sets the same text back.
void TEdit::setText(const QString &text)
{
    if (text == m_buffer.Text()) {
        return;
    }
    // This comes before the caret and the old text are read, because a commit can insert the
    // composed text and move the cursor.
    commitPreedit();
    const Caret before = currentCaret();
    // The change is one whole replacement from position 0: going from "ab" to "xyz" removes "ab"
    // and inserts "xyz". It has to be built before the buffer gives up the old text.
    TextChange change{0, m_buffer.Text(), text};
    m_buffer.setText(text);
    changed(change, before);
}

void TEdit::insert(const QString &text)
{
    replace(m_buffer.selectionStart(), m_buffer.selectionEnd(), text);
}

// Positions out of range are clamped: in a text of 10 characters, -5 becomes 0 and 99 becomes 10.
// The selection is dropped.
void TEdit::setCursorPosition(qsizetype position)
{
    moveTo(std::clamp<qsizetype>(position, 0, m_buffer.Text().size()), false);
}

// The order of the two ends matters: anchor 5 and cursor 2 select the same text as 2 and 5, but
// leave the cursor at the front. Unlike setCursorPosition(), this passes the positions on without
// clamping them.
void TEdit::setSelection(qsizetype anchor, qsizetype cursor)
{
    commitPreedit();
    const Caret before = currentCaret();
    m_buffer.setSelection(anchor, cursor);
    moved(before);
}

void TEdit::selectAll()
{
    setSelection(0, m_buffer.Text().size());
}

void TEdit::deselect()
{
    // Both ends go to the cursor, so the cursor itself stays put: dropping a selection sends
    // selectionChanged() but not cursorPositionChanged().
    setSelection(m_buffer.cursor(), m_buffer.cursor());
}

void TEdit::copy() const
{
    copyTo(QClipboard::Clipboard);
}

void TEdit::cut()
{
    if (m_buffer.hasSelection()) {
        copy();
        deleteSelection();
    }
}

void TEdit::paste()
{
    pasteFrom(QClipboard::Clipboard);
}

void TEdit::undo()
{
    // Text still being composed goes into the buffer first, so that the history is stepped back
    // from a settled text. With nothing to undo, no signal follows.
    commitPreedit();
    const Caret before = currentCaret();
    if (const auto change = m_buffer.undo()) {
        changed(*change, before);
    }
}

void TEdit::redo()
{
    commitPreedit();
    const Caret before = currentCaret();
    if (const auto change = m_buffer.redo()) {
        changed(*change, before);
    }
}

void TEdit::copyTo(QClipboard::Mode mode) const
{
    // Without a selection the clipboard keeps what it has, so callers such as keyPressEvent() and
    // mouseReleaseEvent() need not check first.
    if (m_buffer.hasSelection()) {
        QGuiApplication::clipboard()->setText(m_buffer.selectedText(), mode);
    }
}

void TEdit::pasteFrom(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard still counts when there is a selection: the paste then replaces the
    // selection with nothing. With neither text nor selection, nothing happens.
    if (!pasted.isEmpty() || m_buffer.hasSelection()) {
        m_buffer.separate();
        insert(pasted);
        m_buffer.separate();
    }
}

void TEdit::moveTo(qsizetype position, bool select)
{
    commitPreedit();
    const Caret before = currentCaret();
    m_buffer.moveCursor(position, select);
    moved(before);
}

// Edits by typing, pasting, deleting, dropping and input methods all come through here, while
// setText(), undo() and redo() call changed() themselves. It leaves the preedit alone:
// inputMethodEvent() calls it while handling a commit, and committing here would call back into
// the input method.
void TEdit::replace(qsizetype start, qsizetype end, const QString &text, EditBuffer::Typing typing)
{
    // An empty change must stop here, or it would reach the buffer and send textChanged() for a
    // text that is the same.
    if (start == end && text.isEmpty()) {
        return;
    }
    // The caret is saved in a statement of its own because the buffer's replace() in the next one
    // moves it, and moved() needs the old place to compare with.
    const Caret before = currentCaret();
    changed(m_buffer.replace(start, end, text, typing), before);
}

void TEdit::deleteSelection()
{
    replace(m_buffer.selectionStart(), m_buffer.selectionEnd(), QString());
}

// A selection takes precedence over the position. Otherwise the position may lie on either side of
// the cursor: with the cursor at 5, position 2 removes 2 to 5 and position 8 removes 5 to 8. A
// position equal to the cursor removes nothing.
void TEdit::deleteTo(qsizetype position)
{
    if (m_buffer.hasSelection()) {
        deleteSelection();
    } else {
        replace(std::min(position, m_buffer.cursor()), std::max(position, m_buffer.cursor()),
                QString());
    }
}

// The buffer must already hold the new text. The line hears of the change first, so that its
// layout matches the text before accessibility clients or slots ask about it. Slots of
// textChanged() run before moved(), so at that point the view has not yet followed the cursor.
void TEdit::changed(const TextChange &change, Caret before)
{
    m_line.textChanged(change);
    // Accessibility has separate events for inserting, removing and replacing. Which one fits
    // depends on which side of the change is empty; setText() on a box with text gives a
    // replacement unless the new text is empty.
    if (change.removed.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, int(change.position), change.inserted);
        inserted.setCursorPosition(int(m_buffer.cursor()));
        QAccessible::updateAccessibility(&inserted);
    } else if (change.inserted.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, int(change.position), change.removed);
        removed.setCursorPosition(int(m_buffer.cursor()));
        QAccessible::updateAccessibility(&removed);
    } else {
        QAccessibleTextUpdateEvent updated(this, int(change.position), change.removed,
                                           change.inserted);
        updated.setCursorPosition(int(m_buffer.cursor()));
        QAccessible::updateAccessibility(&updated);
    }
    emit textChanged(m_buffer.Text());
    moved(before);
}

// Everything that moves the cursor or selection ends here, with the caret as it was before. A
// plain step from 3 to 4 sends only cursorPositionChanged(). Dropping the selection 2 to 5 with
// the cursor at 5 sends only selectionChanged(), since the cursor stayed and the anchor moved.
void TEdit::moved(Caret before)
{
    // The view scrolls before any event or signal goes out, so that a listener who asks for a
    // character's rectangle gets its new place.
    m_line.follow(m_buffer.Text(), m_buffer.cursor());
    const Caret after = currentCaret();
    const bool hadSelection = before.cursor != before.anchor;
    if (before.cursor != after.cursor) {
        QAccessibleTextCursorEvent moved(this, int(after.cursor));
        QAccessible::updateAccessibility(&moved);
        emit cursorPositionChanged();
    }
    if ((hadSelection || m_buffer.hasSelection()) &&
        (before.cursor != after.cursor || before.anchor != after.anchor)) {
        QAccessibleTextSelectionEvent selected(this, int(m_buffer.selectionStart()),
                                               int(m_buffer.selectionEnd()));
        selected.setCursorPosition(int(after.cursor));
        QAccessible::updateAccessibility(&selected);
        emit selectionChanged();
    }
    restartBlinking();
    update();
    // The input method is told to ask again for the cursor's rectangle and surroundings, so that
    // its candidate window can follow.
    updateMicroFocus();
}

void TEdit::commitPreedit()
{
    if (m_preedit.isEmpty()) {
        return;
    }
    // The input method normally answers with an event that inputMethodEvent() handles during this
    // call, inserting the text and emptying the preedit.
    QGuiApplication::inputMethod()->commit();
    // If the preedit is still there, no such event came. It is then dropped without being
    // inserted, so that callers can rely on there being no preedit after this call.
    if (!m_preedit.isEmpty()) {
        m_preedit.clear();
        m_preeditCursor = 0;
        m_preeditHidesCursor = false;
        m_line.setPreedit(0, QString(), {});
        m_line.follow(m_buffer.Text(), m_buffer.cursor());
        update();
    }
}

// Only the height follows the font; the width is kept as it is.
void TEdit::applyAutoSize()
{
    resize(width(), sizeHint().height());
}

void TEdit::initStyleOption(QStyleOptionFrame *option) const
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
    // The text area is at least 14 pixels high and at least the small icon's size less 2. With 16
    // pixel icons, a font 12 high gives 14 + 2 = 16 and one 17 high gives 17 + 2 = 19, before the
    // style adds its frame.
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * VerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * HorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * VerticalMargin, metrics.leading());
    // The least width is room for the font's widest character, where sizeHint() asks for 17 times
    // the letter x.
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// The line is centred in the style's contents rectangle, with an odd spare pixel going above it: a
// font 17 high in contents 20 high starts at (20 - 17 + 1) / 2 = 2 and leaves 1 below.
QRect TEdit::lineRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int height = fontMetrics().height();
    return QRect(contents.x() + HorizontalMargin,
                 contents.y() + (contents.height() - height + 1) / 2,
                 contents.width() - 2 * HorizontalMargin, height);
}

// The top-left corner of the laid out line: its baseline stays where the font's own would be,
// whatever fallback fonts the visible characters need.
QPoint TEdit::lineOrigin() const
{
    // For example, if a fallback font raises the line's ascent to 15 where the font's own is 12,
    // the line starts 3 pixels higher and its baseline stays where it was.
    return lineRect().topLeft() - QPoint(0, m_line.ascent() - fontMetrics().ascent());
}

QRect TEdit::characterRect(qsizetype position) const
{
    // The laid out range is half open, so a character starting at its end counts as out of view.
    if (position < m_line.laidOutStart() || position >= m_line.laidOutEnd()) {
        return QRect();
    }
    const qreal left = m_line.X(position);
    const qreal right = m_line.X(TextBoundaries::nextCharacter(m_buffer.Text(), position));
    const QRect line = lineRect();
    // In right-to-left text the next character lies to the left, hence the min and max. A QRect
    // made from two points includes both, hence the -1: edges at 10 and 18 give the pixels 10 to
    // 17, a width of 8.
    const QRect box(QPoint(line.x() + qRound(std::min(left, right)), line.y()),
                    QPoint(line.x() + qRound(std::max(left, right)) - 1, line.bottom()));
    // A character partly scrolled out is cut to its visible part, and one laid out but wholly
    // outside becomes empty.
    return box.intersected(line);
}

qsizetype TEdit::positionAt(QPoint point) const
{
    // Only the horizontal place counts, so a drag that strays above or below the box goes on
    // selecting.
    return m_line.positionAt(point.x() - lineRect().x());
}

bool TEdit::showsCursor() const
{
    if (!hasFocus() || m_preeditHidesCursor) {
        return false;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    return !m_buffer.hasSelection() ||
           style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this);
}

// The cursor is shown at once and a full half period starts anew, so it stays visible while the
// user types or moves. A flash time of 1000 ms switches it every 500 ms.
void TEdit::restartBlinking()
{
    m_blinkTimer.stop();
    m_blinkOn = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // A flash time below 2 would halve to a timer of 0 ms, which fires constantly. The cursor then
    // stays on without blinking.
    if (hasFocus() && flashTime >= 2) {
        m_blinkTimer.start(flashTime / 2, this);
    }
    updateCursor();
}

void TEdit::updateCursor()
{
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    // Just the cursor's own rectangle is repainted, so a blink costs little.
    update(m_line.cursorRect(m_buffer.cursor(), m_preeditCursor, width).translated(lineOrigin()));
}

void TEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // The clip is set after the panel is drawn: the frame is painted whole, and text scrolled
    // partly out of view cannot run over it.
    painter.setClipRect(contents);

    const QPalette &colours = palette();
    painter.setPen(colours.text().color());
    QTextCharFormat selected;
    selected.setBackground(colours.brush(QPalette::Highlight));
    selected.setForeground(colours.brush(QPalette::HighlightedText));
    const QPoint origin = lineOrigin();
    m_line.draw(&painter, origin, contents, {m_buffer.selectionStart(), m_buffer.selectionEnd()},
                selected);
    if (m_blinkOn && showsCursor()) {
        m_line.drawCursor(&painter, origin, m_buffer.cursor(), m_preeditCursor,
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

void TEdit::resizeEvent(QResizeEvent *)
{
    // The width comes before follow(), which needs it to tell whether the cursor is in view.
    m_line.setWidth(lineRect().width());
    m_line.follow(m_buffer.Text(), m_buffer.cursor());
}

void TEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        m_line.setFont(font());
        applyAutoSize();
        break;
    case QEvent::LayoutDirectionChange:
        m_line.setDirection(layoutDirection());
        break;
    case QEvent::StyleChange:
        // Another style can have other frame widths, which changes the room for the line even when
        // the box keeps its size and no resize comes.
        m_line.setWidth(lineRect().width());
        break;
    default:
        // Other changes leave the layout as it is, so they skip the scrolling and repainting
        // below.
        return;
    }
    m_line.follow(m_buffer.Text(), m_buffer.cursor());
    update();
}

void TEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blinkTimer.timerId()) {
        // The phase flips even while the cursor is hidden, for instance by an input method; only
        // the repaint is skipped.
        m_blinkOn = !m_blinkOn;
        if (showsCursor()) {
            updateCursor();
        }
    } else if (event->timerId() == m_tripleClickTimer.timerId()) {
        // A QBasicTimer repeats, so it is stopped at its first tick. From then on a click is an
        // ordinary one again and not the third of three.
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
    restartBlinking();
    update();
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    // The selection outlives a switch to another window and an open popup. The box's own context
    // menu is such a popup, and its Cut, Copy and Delete need the selection.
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
        // Accepting the override makes Qt send the key to this box as a key press instead of
        // firing the window's shortcut.
        if (isEditingShortcut(key)) {
            key->accept();
        }
    } else if (event->type() == QEvent::KeyRelease) {
        restartBlinking();
    }
    return QWidget::event(event);
}

// The keys the box takes for itself even where the window has a shortcut on them.
bool TEdit::isEditingShortcut(const QKeyEvent *event)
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
    // These are exact matches: no modifier, Shift alone or the keypad alone. A combination with
    // Ctrl or Alt that is not in the list above stays free for the window's shortcuts.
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
        // Qt numbers keys that have a character by its code, such as 0x41 for A, and begins the
        // others at Key_Escape. Plain letters and digits are therefore kept for typing, while
        // Escape and the function keys are left to the window.
        return event->key() < Qt::Key_Escape;
    }
}

bool TEdit::isTypedText(const QKeyEvent *event)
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
    // Ctrl and Ctrl+Shift mark commands, not text. The comparison is exact so that Ctrl+Alt
    // passes, which is how AltGr characters arrive on some keyboards.
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    // Characters beyond the 16-bit range, such as most emoji, come as two units, and the first of
    // them alone is not printable. Control characters such as tab fail all three tests.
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
    // Commands are tried before text. Both handlers return true for a key they know even if it
    // changed nothing, so pressing Left at the start of the text does not pass the key on to the
    // parent.
    if (handleMovingKey(event) || handleEditingKey(event)) {
        // On X11 each handled key also offers the current selection for pasting with the middle
        // button.
        if (QGuiApplication::clipboard()->supportsSelection()) {
            copyTo(QClipboard::Selection);
        }
        event->accept();
    } else if (isTypedText(event)) {
        replace(m_buffer.selectionStart(), m_buffer.selectionEnd(), event->text(),
                EditBuffer::Typing::Yes);
        event->accept();
    } else {
        event->ignore();
    }
}

bool TEdit::handleMovingKey(QKeyEvent *event)
{
    const QString &text = m_buffer.Text();
    const qsizetype cursor = m_buffer.cursor();
    // The moving and selecting forms of a key share a branch below, and Shift tells them apart.
    const bool selecting = event->modifiers() & Qt::ShiftModifier;
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::MoveToNextChar)) {
        // With a selection, the first step goes to its end, as on X11 desktops.
        moveTo(m_buffer.hasSelection() ? m_buffer.selectionEnd()
                                       : TextBoundaries::nextCharacter(text, cursor),
               false);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        moveTo(m_buffer.hasSelection() ? m_buffer.selectionStart()
                                       : TextBoundaries::previousCharacter(text, cursor),
               false);
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        // Extending starts from the cursor and keeps the anchor; it does not jump to an end of the
        // selection first as a plain step does.
        moveTo(TextBoundaries::nextCharacter(text, cursor), true);
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        moveTo(TextBoundaries::previousCharacter(text, cursor), true);
    } else if (event->matches(QKeySequence::MoveToNextWord) ||
               event->matches(QKeySequence::SelectNextWord)) {
        moveTo(TextBoundaries::nextWord(text, cursor), selecting);
    } else if (event->matches(QKeySequence::MoveToPreviousWord) ||
               event->matches(QKeySequence::SelectPreviousWord)) {
        moveTo(TextBoundaries::previousWord(text, cursor), selecting);
    } else if (event->matches(QKeySequence::MoveToStartOfLine) ||
               event->matches(QKeySequence::MoveToStartOfBlock) ||
               event->matches(QKeySequence::MoveToStartOfDocument) ||
               event->matches(QKeySequence::SelectStartOfLine) ||
               event->matches(QKeySequence::SelectStartOfBlock) ||
               event->matches(QKeySequence::SelectStartOfDocument)) {
        // There is a single line, so the start of the line, of the block and of the document are
        // all position 0.
        moveTo(0, selecting);
    } else if (event->matches(QKeySequence::MoveToEndOfLine) ||
               event->matches(QKeySequence::MoveToEndOfBlock) ||
               event->matches(QKeySequence::MoveToEndOfDocument) ||
               event->matches(QKeySequence::SelectEndOfLine) ||
               event->matches(QKeySequence::SelectEndOfBlock) ||
               event->matches(QKeySequence::SelectEndOfDocument)) {
        moveTo(text.size(), selecting);
    } else {
        return false;
    }
    return true;
}

bool TEdit::handleEditingKey(QKeyEvent *event)
{
    const QString &text = m_buffer.Text();
    const qsizetype cursor = m_buffer.cursor();
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the X11 selection; the other paste keys use the clipboard.
        const bool fromSelection = event->key() == Qt::Key_Insert &&
                                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFrom(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // The rest of the line is cut, not just deleted, so it ends up on the clipboard. With the
        // cursor at the end the selection is empty, and cut() leaves the clipboard as it was.
        setSelection(cursor, text.size());
        cut();
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        selectAll();
        cut();
    } else if (event->matches(QKeySequence::Delete)) {
        deleteTo(TextBoundaries::nextCharacter(text, cursor));
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        deleteTo(TextBoundaries::nextWord(text, cursor));
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        deleteTo(TextBoundaries::previousWord(text, cursor));
    } else if (event->key() == Qt::Key_Backspace &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        // One code point: a letter's marks go one by one.
        deleteTo(TextBoundaries::previousCodePoint(text, cursor));
    } else {
        return false;
    }
    return true;
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    commitPreedit();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Qt reports the third click as an ordinary press, so it is recognised by coming soon after
    // the double click and near it. With a drag distance of 10, a point 3 across and 4 down
    // counts, as 3 + 4 = 7.
    if (m_tripleClickTimer.isActive() &&
        (event->position().toPoint() - m_tripleClickPoint).manhattanLength() <
            QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    moveTo(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        moveTo(positionAt(event->position().toPoint()), true);
    }
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        copyTo(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        // The selection is dropped first so that the paste does not replace it. mousePressEvent()
        // ignores the middle button's position, so the text goes in at the cursor and not under
        // the pointer.
        deselect();
        pasteFrom(QClipboard::Selection);
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const auto [start, end] =
        TextBoundaries::wordAt(m_buffer.Text(), positionAt(event->position().toPoint()));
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
    // popup() returns at once while the menu is still open, so the menu has to delete itself when
    // it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const QString &caption, QKeySequence::StandardKey key, bool enabled,
                         auto slot) {
        QAction *action = menu->addAction(caption, this, slot);
        if (key != QKeySequence::UnknownKey) {
            action->setShortcut(key);
        }
        action->setEnabled(enabled);
    };
    const bool selection = m_buffer.hasSelection();
    add(tr("&Undo"), QKeySequence::Undo, m_buffer.canUndo(), &TEdit::undo);
    add(tr("&Redo"), QKeySequence::Redo, m_buffer.canRedo(), &TEdit::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selection, &TEdit::cut);
    add(tr("&Copy"), QKeySequence::Copy, selection, &TEdit::copy);
    // The clipboard may have no data object at all, so that is tested before its text.
    add(tr("&Paste"), QKeySequence::Paste,
        QGuiApplication::clipboard()->mimeData() &&
            QGuiApplication::clipboard()->mimeData()->hasText(),
        &TEdit::paste);
    add(tr("Delete"), QKeySequence::UnknownKey, selection, &TEdit::deleteSelection);
    menu->addSeparator();
    // The entry is off when everything is selected, and also for an empty text, where 0 < 0 is
    // false.
    add(tr("Select All"), QKeySequence::SelectAll,
        m_buffer.selectionEnd() - m_buffer.selectionStart() < m_buffer.Text().size(),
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
        moveTo(positionAt(event->position().toPoint()), false);
    }
}

void TEdit::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Moving to the drop point also clears the selection, so the dropped text is inserted there
    // and replaces nothing.
    moveTo(positionAt(event->position().toPoint()), false);
    m_buffer.separate();
    insert(event->mimeData()->text());
}

// With the cursor at 5000 in a text of 10000, the range is about 3976 to 6024, each end set to the
// start of a character so that none is split. With the cursor at 100, it starts at 0.
std::pair<qsizetype, qsizetype> TEdit::surroundingRange() const
{
    const QString &text = m_buffer.Text();
    const qsizetype cursor = m_buffer.cursor();
    const qsizetype start = cursor <= SurroundingReach
                                ? 0
                                : TextBoundaries::characterStartAt(text, cursor - SurroundingReach);
    const qsizetype end = text.size() - cursor <= SurroundingReach
                              ? text.size()
                              : TextBoundaries::characterStartAt(text, cursor + SurroundingReach);
    return {start, end};
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto [start, end] = surroundingRange();
    // Positions are given within the surrounding text: where it starts at 3976, a cursor at 5000
    // is reported as 1024. An anchor outside it is reported at the nearer end.
    const auto inSurrounding = [&](qsizetype position) {
        return QVariant(int(std::clamp(position, start, end) - start));
    };
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    switch (query) {
    case Qt::ImCursorRectangle:
        return m_line.cursorRect(m_buffer.cursor(), m_preeditCursor, cursorWidth)
            .translated(lineOrigin());
    case Qt::ImAnchorRectangle:
        return m_line.cursorRect(m_buffer.anchor(), 0, cursorWidth).translated(lineOrigin());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return inSurrounding(m_buffer.cursor());
    case Qt::ImAnchorPosition:
        return inSurrounding(m_buffer.anchor());
    case Qt::ImAbsolutePosition:
        return QVariant(qlonglong(m_buffer.cursor()));
    case Qt::ImSurroundingText:
        return m_buffer.Text().mid(start, end - start);
    case Qt::ImCurrentSelection: {
        // A long selection is trimmed to the surrounding text, so selecting everything in a huge
        // text does not copy all of it to the input method.
        const qsizetype first = std::clamp(m_buffer.selectionStart(), start, end);
        return m_buffer.Text().mid(first, std::clamp(m_buffer.selectionEnd(), start, end) - first);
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
    // This is read before anything is changed, because the deletion and replacement below move the
    // cursor and with it the range.
    const qsizetype surroundingStart = surroundingRange().first;
    // An event that only carries attributes, such as a new selection, is not input and must not
    // delete the selected text.
    const bool input = !event->commitString().isEmpty() || event->preeditString() != m_preedit ||
                       event->replacementLength() > 0;
    if (input && m_buffer.hasSelection()) {
        deleteSelection();
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        // The replacement starts relative to the cursor, usually before it: with the cursor at 10,
        // a start of -3 and a length of 3 replace 7 to 10.
        const qsizetype start = m_buffer.cursor() + event->replacementStart();
        replace(start, start + event->replacementLength(), event->commitString(),
                EditBuffer::Typing::Yes);
    }
    m_preedit = event->preeditString();
    // Without a cursor attribute in the event, the cursor is shown at the end of the composed
    // text.
    m_preeditCursor = int(m_preedit.size());
    m_preeditHidesCursor = false;
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const Caret before = currentCaret();
            m_buffer.setSelection(surroundingStart + attribute.start,
                                  surroundingStart + attribute.start + attribute.length);
            moved(before);
        } else if (attribute.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = attribute.start;
            // A cursor attribute of length 0 is the input method's way to ask for no cursor.
            m_preeditHidesCursor = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                formats.append({attribute.start, attribute.length, format});
            }
        }
    }
    // The preedit is placed after the loop, since a selection attribute may have moved the cursor
    // it belongs to.
    m_line.setPreedit(m_buffer.cursor(), m_preedit, formats);
    m_line.follow(m_buffer.Text(), m_buffer.cursor());
    update();
    updateMicroFocus();
    event->accept();
}
