// SPDX-License-Identifier: MIT
#include "ui/controls/edit/tedit.h"

#include "ui/controls/edit/teditaccessible.h"
#include "ui/controls/edit/textboundaries.h"
#include "ui/forms/textheight.h"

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
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <QTimer>

#include <limits>

namespace {

// The margins of the platform's line edit between its frame and its text.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;

// An input method reads this much text to either side of the cursor, not the whole text.
constexpr qsizetype SurroundingReach = 1024;
// A screen reader is told this much of what was removed or inserted; it asks for more if it
// wants it.
constexpr qsizetype AnnouncedReach = 4096;
// The first letter that has a direction gives the text's; it is looked for this far.
constexpr qsizetype DirectionReach = 4096;

// Where the keys follow Windows (its Alt+Backspace undoes), an arrow key moves on from the cursor
// even with a selection; elsewhere it first ends the selection at its edge.
bool arrowsEndSelectionAtItsEdge()
{
    static const bool windowsKeys = QKeySequence::keyBindings(QKeySequence::Undo)
                                        .contains(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    return !windowsKeys;
}

void announce(TEdit *edit, const TextChange &change)
{
    const int position = int(change.position);
    const QString removed = change.removed.left(AnnouncedReach);
    const QString inserted = change.inserted.left(AnnouncedReach);
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(edit, position, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(edit, position, removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(edit, position, removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

TEdit::TEdit(QWidget *parent) : QWidget(parent), FormControl(this)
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
    m_line.setFont(font());
    followTextDirection();
}

qsizetype TEdit::selectionStart() const
{
    return m_buffer.hasSelection() ? m_buffer.selectionStart() : -1;
}

qsizetype TEdit::selectionEnd() const
{
    return m_buffer.hasSelection() ? m_buffer.selectionEnd() : -1;
}

void TEdit::setText(const QString &text)
{
    if (!m_preedit.isEmpty()) {
        QGuiApplication::inputMethod()->reset();
        dropPreedit();
    }
    const Caret before = currentCaret();
    const qsizetype removedLength = m_buffer.text().size();
    const TextChange change{0, m_buffer.text().mid(0, AnnouncedReach), text};
    m_buffer.setText(text);
    m_line.textChanged(0, removedLength, text.size());
    textReplaced(before);
    if (removedLength > 0 || !text.isEmpty()) {
        announce(this, change);
    }
}

void TEdit::insert(const QString &text)
{
    const Caret before = currentCaret();
    applied(m_buffer.insert(text), before);
}

void TEdit::replaceText(qsizetype start, qsizetype end, const QString &text)
{
    commitPreedit();
    const Caret before = currentCaret();
    m_buffer.setSelection(start, end);
    const TextChanges changes = m_buffer.insert(text);
    m_buffer.moveCursor(m_buffer.text().size(), false);
    applied(changes, before, Telling::CaretFirst);
}

void TEdit::setCursorPosition(qsizetype position)
{
    if (position <= m_buffer.text().size()) {
        moveCursor(std::max<qsizetype>(0, position), false);
    }
}

void TEdit::setSelection(qsizetype anchor, qsizetype cursor)
{
    commitPreedit();
    const Caret before = currentCaret();
    m_buffer.setSelection(anchor, cursor);
    moved(before);
}

// The cursor goes to the start before the text is selected, so that text an input method still
// composes is put down there, as the platform's line edit does.
void TEdit::selectAll()
{
    const Caret before = currentCaret();
    m_buffer.setSelection(0, 0);
    commitPreedit();
    m_buffer.moveCursor(m_buffer.text().size(), true);
    moved(before);
}

void TEdit::deselect()
{
    const Caret before = currentCaret();
    m_buffer.setSelection(m_buffer.cursor(), m_buffer.cursor());
    moved(before);
}

void TEdit::copy() const
{
    copyTo(QClipboard::Clipboard);
}

void TEdit::cut()
{
    if (m_buffer.hasSelection()) {
        copy();
        del();
    }
}

void TEdit::paste()
{
    pasteFrom(QClipboard::Clipboard);
}

// Text being composed stays, as in the platform's line edit.
void TEdit::undo()
{
    const Caret before = currentCaret();
    applied(m_buffer.undo(), before, Telling::CaretOnly);
}

void TEdit::redo()
{
    const Caret before = currentCaret();
    applied(m_buffer.redo(), before, Telling::CaretOnly);
}

void TEdit::copyTo(QClipboard::Mode mode) const
{
    if (m_buffer.hasSelection()) {
        QGuiApplication::clipboard()->setText(m_buffer.selectedText(), mode);
    }
}

void TEdit::pasteFrom(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() || m_buffer.hasSelection()) {
        m_buffer.separate();
        insert(pasted);
        m_buffer.separate();
    }
}

void TEdit::moveCursor(qsizetype position, bool select)
{
    commitPreedit();
    const Caret before = currentCaret();
    m_buffer.moveCursor(position, select);
    moved(before);
}

void TEdit::cursorCharacter(bool select, bool forward)
{
    const PieceText &text = m_buffer.text();
    const qsizetype cursor = m_buffer.cursor();
    moveCursor(forward ? TextBoundaries::nextCharacter(text, cursor)
                       : TextBoundaries::previousCharacter(text, cursor),
               select);
}

void TEdit::cursorWord(bool select, bool forward)
{
    forward ? cursorWordForward(select) : cursorWordBackward(select);
}

void TEdit::cursorWordForward(bool select)
{
    moveCursor(TextBoundaries::nextWord(m_buffer.text(), m_buffer.cursor()), select);
}

void TEdit::cursorWordBackward(bool select)
{
    moveCursor(TextBoundaries::previousWord(m_buffer.text(), m_buffer.cursor()), select);
}

void TEdit::del()
{
    const Caret before = currentCaret();
    const qsizetype next = TextBoundaries::nextCharacter(m_buffer.text(), m_buffer.cursor());
    applied(m_buffer.deleteForward(next), before);
}

void TEdit::backspace()
{
    const Caret before = currentCaret();
    applied(m_buffer.backspace(), before);
}

void TEdit::deleteSelection()
{
    const Caret before = currentCaret();
    const TextChanges changes = m_buffer.removeSelection();
    m_buffer.separate();
    applied(changes, before);
}

void TEdit::selectWordAt(qsizetype position)
{
    const auto [start, end] = TextBoundaries::wordAt(m_buffer.text(), position);
    moveCursor(start, false);
    moveCursor(end, true);
}

// A screen reader hears of an edit what the platform's line edit tells: each change as it is
// made and then where the selection and the caret went; after undo and redo only the latter;
// after a new text or an assistive tool's edit first the caret, then the change.
void TEdit::applied(const TextChanges &changes, Caret before, Telling telling)
{
    for (const TextChange &change : changes) {
        m_line.textChanged(change.position, change.removed.size(), change.inserted.size());
        if (telling == Telling::ChangesFirst) {
            announce(this, change);
        }
    }
    if (changes.empty()) {
        moved(before);
        return;
    }
    textReplaced(before);
    if (telling == Telling::CaretFirst) {
        for (const TextChange &change : changes) {
            announce(this, change);
        }
    }
}

void TEdit::textReplaced(Caret before)
{
    followTextDirection();
    // Putting a huge text together for nobody would cost a copy of it on every key.
    if (isSignalConnected(QMetaMethod::fromSignal(&TEdit::textChanged))) {
        emit textChanged(text());
    }
    moved(before);
}

// A screen reader is told of the selection whenever it changes, then of the caret, but only
// while nothing is selected, as the platform's line edit tells it.
void TEdit::moved(Caret before)
{
    m_viewStale = true;
    const Caret after = currentCaret();
    const auto selectionOf = [](Caret caret) -> std::pair<qsizetype, qsizetype> {
        if (caret.cursor == caret.anchor) {
            return {};
        }
        return {std::min(caret.cursor, caret.anchor), std::max(caret.cursor, caret.anchor)};
    };
    if (selectionOf(before) != selectionOf(after)) {
        QAccessibleTextSelectionEvent selected(this, int(selectionStart()), int(selectionEnd()));
        selected.setCursorPosition(int(after.cursor));
        QAccessible::updateAccessibility(&selected);
        emit selectionChanged();
    }
    if (before.cursor != after.cursor) {
        if (!m_buffer.hasSelection()) {
            QAccessibleTextCursorEvent moved(this, int(after.cursor));
            QAccessible::updateAccessibility(&moved);
        }
        emit cursorPositionChanged();
    }
    m_blinkOn = true;
    restartBlinking();
    update();
    updateMicroFocus();
}

void TEdit::followTextDirection()
{
    const PieceText &text = m_buffer.text();
    Qt::LayoutDirection direction = QGuiApplication::inputMethod()->inputDirection();
    if (!text.isEmpty()) {
        direction = text.mid(0, DirectionReach).isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    }
    if (direction != m_direction) {
        m_direction = direction;
        m_line.setDirection(direction);
    }
}

void TEdit::commitPreedit()
{
    if (m_preedit.isEmpty()) {
        return;
    }
    QGuiApplication::inputMethod()->commit();
    if (!m_preedit.isEmpty()) {
        dropPreedit();
        m_viewStale = true;
        update();
    }
}

void TEdit::dropPreedit()
{
    m_preedit.clear();
    m_preeditCursor = 0;
    m_preeditHidesCursor = false;
    m_line.setPreedit(0, QString(), {}, 0);
}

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
    const int height =
        std::max(TextHeight::of(font()), std::max(14, iconSize - 2)) + 2 * VerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * HorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = TextHeight::of(font()) + std::max(2 * VerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QRect TEdit::lineRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int height = TextHeight::of(font());
    return QRect(contents.x() + HorizontalMargin,
                 contents.y() + (contents.height() - height + 1) / 2,
                 contents.width() - 2 * HorizontalMargin, height);
}

// The top-left corner of the laid out line: its baseline stays where the font's own would be,
// whatever fallback fonts the visible characters need.
QPoint TEdit::lineOrigin() const
{
    return lineRect().topLeft() - QPoint(0, view().ascent() - fontMetrics().ascent());
}

// The line is laid out anew when it is read, and scrolls to follow the cursor each time it is
// drawn, not at each step of an edit: the platform's line edit, too, scrolls when it paints.
const VisibleLine &TEdit::view() const
{
    if (m_viewStale) {
        m_line.follow(m_buffer.text(), m_buffer.cursor(), false);
        m_viewStale = false;
    }
    return m_line;
}

const VisibleLine &TEdit::scrolledView()
{
    m_line.follow(m_buffer.text(), m_buffer.cursor(), true);
    m_viewStale = false;
    return m_line;
}

QRect TEdit::characterRect(qsizetype position) const
{
    if (position < view().laidOutStart() || position >= view().laidOutEnd()) {
        return QRect();
    }
    const qreal left = view().X(position);
    const qreal right = view().X(TextBoundaries::nextCharacter(m_buffer.text(), position));
    const QRect line = lineRect();
    const QRect box(QPoint(line.x() + qRound(std::min(left, right)), line.y()),
                    QPoint(line.x() + qRound(std::max(left, right)) - 1, line.bottom()));
    return box.intersected(line);
}

qsizetype TEdit::positionAt(QPoint point) const
{
    return view().positionAt(point.x() - lineRect().x());
}

int TEdit::preeditPositionAt(QPoint point) const
{
    return view().preeditPositionAt(point.x() - lineRect().x());
}

// A click on the text being composed belongs to the input method.
bool TEdit::sendsToInputMethod(QMouseEvent *event)
{
    const int position = preeditPositionAt(event->position().toPoint());
    if (position < 0) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, position);
    }
    return true;
}

bool TEdit::showsCursor() const
{
    if (!(hasFocus() || m_dropCaretShown) || m_preeditHidesCursor) {
        return false;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    return !m_buffer.hasSelection() ||
           style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this);
}

void TEdit::restartBlinking()
{
    m_blinkTimer.stop();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2) {
        m_blinkTimer.start(flashTime / 2, this);
    }
    if (!m_blinkOn) {
        m_blinkOn = true;
        updateCursor();
    }
}

void TEdit::updateCursor()
{
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    update(view().cursorRect(m_buffer.cursor(), m_preeditCursor, width).translated(lineOrigin()));
}

void TEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const QPalette &colours = palette();
    painter.setPen(colours.text().color());
    QTextCharFormat selected;
    selected.setBackground(colours.brush(QPalette::Highlight));
    selected.setForeground(colours.brush(QPalette::HighlightedText));
    scrolledView();
    const QPoint origin = lineOrigin();
    view().draw(&painter, origin, contents, {m_buffer.selectionStart(), m_buffer.selectionEnd()},
                selected);
    if (m_blinkOn && showsCursor()) {
        view().drawCursor(&painter, origin, m_buffer.cursor(), m_preeditCursor,
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

void TEdit::resizeEvent(QResizeEvent *)
{
    m_line.setWidth(lineRect().width());
    m_viewStale = true;
}

void TEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        m_line.setFont(font());
        applyAutoSize();
        break;
    case QEvent::StyleChange:
        m_line.setWidth(lineRect().width());
        break;
    default:
        return;
    }
    m_viewStale = true;
    update();
}

void TEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blinkTimer.timerId()) {
        m_blinkOn = !m_blinkOn;
        if (showsCursor()) {
            updateCursor();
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
    restartBlinking();
    update();
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        deselect();
    }
    m_blinkTimer.stop();
    m_blinkOn = true;
    update();
}

bool TEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (isEditingShortcut(static_cast<QKeyEvent *>(event))) {
            event->accept();
        }
        break;
    case QEvent::KeyRelease:
        restartBlinking();
        break;
    case QEvent::WindowActivate:
        // A selection left behind in another window's box ends when its window comes back.
        QTimer::singleShot(0, this, [this] {
            if (!hasFocus() && m_buffer.hasSelection()) {
                deselect();
            }
        });
        break;
    default:
        break;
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
                                                        QKeySequence::SelectStartOfBlock,
                                                        QKeySequence::SelectEndOfBlock,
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
    if (handleStandardKey(event) || handleBackspace(event)) {
        if (QGuiApplication::clipboard()->supportsSelection()) {
            copyTo(QClipboard::Selection);
        }
    } else if (isTypedText(event)) {
        insert(event->text());
    } else {
        event->ignore();
        return;
    }
    event->accept();
    restartBlinking();
}

// The keys in the order in which the platform's line edit tries them, so that a key bound to two
// actions does the same. Right and Left move in the text's own direction: to the right on the
// screen either way.
bool TEdit::handleStandardKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        const bool fromSelection = event->key() == Qt::Key_Insert &&
                                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFrom(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
        return true;
    }
    using Action = void (*)(TEdit &);
    static const std::pair<QKeySequence::StandardKey, Action> actions[] = {
        {QKeySequence::Undo, [](TEdit &edit) { edit.undo(); }},
        {QKeySequence::Redo, [](TEdit &edit) { edit.redo(); }},
        {QKeySequence::SelectAll, [](TEdit &edit) { edit.selectAll(); }},
        {QKeySequence::Copy, [](TEdit &edit) { edit.copy(); }},
        {QKeySequence::Cut, [](TEdit &edit) { edit.cut(); }},
        {QKeySequence::DeleteEndOfLine,
         [](TEdit &edit) {
             edit.setSelection(edit.cursorPosition(), edit.m_buffer.text().size());
             edit.copy();
             edit.del();
         }},
        {QKeySequence::MoveToStartOfLine, [](TEdit &edit) { edit.home(false); }},
        {QKeySequence::MoveToStartOfBlock, [](TEdit &edit) { edit.home(false); }},
        {QKeySequence::MoveToEndOfLine, [](TEdit &edit) { edit.end(false); }},
        {QKeySequence::MoveToEndOfBlock, [](TEdit &edit) { edit.end(false); }},
        {QKeySequence::SelectStartOfLine, [](TEdit &edit) { edit.home(true); }},
        {QKeySequence::SelectStartOfBlock, [](TEdit &edit) { edit.home(true); }},
        {QKeySequence::SelectEndOfLine, [](TEdit &edit) { edit.end(true); }},
        {QKeySequence::SelectEndOfBlock, [](TEdit &edit) { edit.end(true); }},
        {QKeySequence::MoveToNextChar,
         [](TEdit &edit) {
             if (edit.hasSelectedText() && arrowsEndSelectionAtItsEdge()) {
                 edit.moveCursor(edit.m_buffer.selectionEnd(), false);
             } else {
                 edit.cursorCharacter(false, edit.leftToRight());
             }
         }},
        {QKeySequence::SelectNextChar,
         [](TEdit &edit) { edit.cursorCharacter(true, edit.leftToRight()); }},
        {QKeySequence::MoveToPreviousChar,
         [](TEdit &edit) {
             if (edit.hasSelectedText() && arrowsEndSelectionAtItsEdge()) {
                 edit.moveCursor(edit.m_buffer.selectionStart(), false);
             } else {
                 edit.cursorCharacter(false, !edit.leftToRight());
             }
         }},
        {QKeySequence::SelectPreviousChar,
         [](TEdit &edit) { edit.cursorCharacter(true, !edit.leftToRight()); }},
        {QKeySequence::MoveToNextWord,
         [](TEdit &edit) { edit.cursorWord(false, edit.leftToRight()); }},
        {QKeySequence::MoveToPreviousWord,
         [](TEdit &edit) { edit.cursorWord(false, !edit.leftToRight()); }},
        {QKeySequence::SelectNextWord,
         [](TEdit &edit) { edit.cursorWord(true, edit.leftToRight()); }},
        {QKeySequence::SelectPreviousWord,
         [](TEdit &edit) { edit.cursorWord(true, !edit.leftToRight()); }},
        {QKeySequence::Delete, [](TEdit &edit) { edit.del(); }},
        {QKeySequence::DeleteEndOfWord,
         [](TEdit &edit) {
             edit.cursorWordForward(true);
             edit.del();
         }},
        // Unlike the other word deletions, this one deletes nothing where the move selected
        // nothing: at the start, Delete's next character would go.
        {QKeySequence::DeleteStartOfWord,
         [](TEdit &edit) {
             edit.cursorWordBackward(true);
             if (edit.hasSelectedText()) {
                 edit.del();
             }
         }},
        {QKeySequence::DeleteCompleteLine,
         [](TEdit &edit) {
             edit.setSelection(0, edit.m_buffer.text().size());
             edit.copy();
             edit.del();
         }},
    };
    for (const auto &[key, action] : actions) {
        if (event->matches(key)) {
            action(*this);
            return true;
        }
    }
    return false;
}

// Backspace with any modifiers no standard key took: with Ctrl the word before the cursor goes,
// else one code point, so that a letter's marks go one by one.
bool TEdit::handleBackspace(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Backspace) {
        return false;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        cursorWordBackward(true);
        del();
    } else {
        backspace();
    }
    return true;
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    m_mousePressPoint = event->position().toPoint();
    if (sendsToInputMethod(event) || event->button() == Qt::RightButton) {
        return;
    }
    if (m_tripleClickTimer.isActive() &&
        (event->position().toPoint() - m_tripleClickPoint).manhattanLength() <
            QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    moveCursor(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

// Dragging well above or below the press selects to the start or the end of the text, turned
// round where the box itself is laid out from right to left, whatever the text's direction.
void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    const int y = event->position().toPoint().y();
    const bool farBelow = threshold > 0 && y > m_mousePressPoint.y() + threshold;
    const bool farAbove = threshold > 0 && y + threshold < m_mousePressPoint.y();
    if (farBelow || farAbove) {
        (farBelow == (layoutDirection() == Qt::LeftToRight)) ? end(true) : home(true);
    } else {
        moveCursor(positionAt(event->position().toPoint()), true);
    }
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (sendsToInputMethod(event) || !QGuiApplication::clipboard()->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        copyTo(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        deselect();
        pasteFrom(QClipboard::Selection);
    }
}

// A double click on the text being composed first puts it down, then selects in the text as it
// then is.
void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint point = event->position().toPoint();
    qsizetype position = positionAt(point);
    if (!m_preedit.isEmpty()) {
        const int inPreedit = preeditPositionAt(point);
        const qsizetype preeditStart = m_buffer.cursor();
        const qsizetype length = m_buffer.text().size();
        commitPreedit();
        const qsizetype committed = m_buffer.text().size() - length;
        if (inPreedit >= 0) {
            position =
                committed == 0 ? -1 : preeditStart + std::min<qsizetype>(inPreedit, committed);
        } else if (position > preeditStart) {
            position += committed;
        }
    }
    if (position >= 0) {
        selectWordAt(position);
    }
    m_tripleClickTimer.start(QApplication::doubleClickInterval(), this);
    m_tripleClickPoint = point;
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
    const bool selection = m_buffer.hasSelection();
    add(tr("&Undo"), QKeySequence::Undo, m_buffer.canUndo(), &TEdit::undo);
    add(tr("&Redo"), QKeySequence::Redo, m_buffer.canRedo(), &TEdit::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selection, &TEdit::cut);
    add(tr("&Copy"), QKeySequence::Copy, selection, &TEdit::copy);
    // A clipboard may offer a text that is empty, which pastes nothing.
    add(tr("&Paste"), QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        &TEdit::paste);
    add(tr("Delete"), QKeySequence::UnknownKey, selection, &TEdit::deleteSelection);
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll,
        m_buffer.selectionEnd() - m_buffer.selectionStart() < m_buffer.text().size(),
        &TEdit::selectAll);
    menu->popup(event->globalPos());
}

void TEdit::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

// The cursor follows the drag and shows, focused or not, where the text would go.
void TEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
        moveCursor(positionAt(event->position().toPoint()), false);
        m_dropCaretShown = true;
        update();
    }
}

void TEdit::dragLeaveEvent(QDragLeaveEvent *)
{
    if (m_dropCaretShown) {
        m_dropCaretShown = false;
        update();
    }
}

void TEdit::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull()) {
        event->ignore();
        update();
        return;
    }
    moveCursor(positionAt(event->position().toPoint()), false);
    m_dropCaretShown = false;
    event->acceptProposedAction();
    insert(dropped);
}

std::pair<qsizetype, qsizetype> TEdit::surroundingRange() const
{
    const PieceText &text = m_buffer.text();
    const qsizetype cursor = m_buffer.cursor();
    const qsizetype start =
        cursor <= SurroundingReach
            ? 0
            : TextBoundaries::characterStartAt(text, cursor - SurroundingReach, SurroundingReach);
    const qsizetype end =
        text.size() - cursor <= SurroundingReach
            ? text.size()
            : TextBoundaries::characterStartAt(text, cursor + SurroundingReach, SurroundingReach);
    return {start, end};
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto [start, end] = surroundingRange();
    const auto inSurrounding = [start = start, end = end](qsizetype position) {
        return QVariant(int(std::clamp(position, start, end) - start));
    };
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    switch (query) {
    case Qt::ImCursorRectangle:
        return view()
            .cursorRect(m_buffer.cursor(), m_preeditCursor, cursorWidth)
            .translated(lineOrigin());
    case Qt::ImAnchorRectangle:
        return view().cursorRect(m_buffer.anchor(), 0, cursorWidth).translated(lineOrigin());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return inSurrounding(m_buffer.cursor());
    case Qt::ImAnchorPosition:
        return inSurrounding(m_buffer.anchor());
    case Qt::ImAbsolutePosition:
        return QVariant(qlonglong(m_buffer.cursor()));
    case Qt::ImSurroundingText:
        return m_buffer.text().mid(start, end - start);
    case Qt::ImCurrentSelection: {
        const qsizetype first = std::clamp(m_buffer.selectionStart(), start, end);
        return m_buffer.text().mid(first, std::clamp(m_buffer.selectionEnd(), start, end) - first);
    }
    case Qt::ImMaximumTextLength:
        return std::numeric_limits<int>::max();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// Positions in the event's selection count from the start of the surrounding text that the
// input method read, as its replacement counts from the cursor. The steps are those of the
// platform's line edit: input first removes the selection, then the replaced text, then puts
// down what was committed.
void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const qsizetype surroundingStart = surroundingRange().first;
    const QString &commit = event->commitString();
    const bool input =
        !commit.isEmpty() || event->preeditString() != m_preedit || event->replacementLength() > 0;
    const Caret before = currentCaret();
    TextChanges changes;
    const auto add = [&changes](TextChanges more) {
        changes.insert(changes.end(), std::make_move_iterator(more.begin()),
                       std::make_move_iterator(more.end()));
    };
    if (input) {
        add(m_buffer.removeSelection());
    }
    qsizetype cursorAfter = m_buffer.cursor();
    if (event->replacementStart() <= 0) {
        cursorAfter +=
            commit.size() - std::min(-event->replacementStart(), event->replacementLength());
    }
    const qsizetype replaced =
        std::max<qsizetype>(0, m_buffer.cursor() + event->replacementStart());
    m_buffer.setSelection(replaced + event->replacementLength(), replaced);
    add(m_buffer.removeSelection());
    if (!commit.isEmpty()) {
        add(m_buffer.insert(commit));
    } else {
        m_buffer.setSelection(cursorAfter, cursorAfter);
    }
    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    m_preeditHidesCursor = false;
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            m_buffer.setSelection(surroundingStart + attribute.start,
                                  surroundingStart + attribute.start + attribute.length);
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
    m_line.setPreedit(m_buffer.cursor(), m_preedit, formats, m_preeditCursor);
    applied(changes, before);
    event->accept();
}
