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

namespace {

// The margins of QLineEdit between its frame and its text.
constexpr int HorizontalMargin = 2;
// Only the size hints add this margin; lineRect() centres the line between the style's contents
// edges instead of insetting it.
constexpr int VerticalMargin = 1;

} // namespace

TEdit::TEdit(QWidget *parent) : QWidget(parent), FormControl(this)
{
    // The initialiser of a function-local static runs once, when the first edit box is built, so
    // later boxes do not install the factory again. It has to be in place before anything asks for
    // the accessible interface of a TEdit.
    [[maybe_unused]] static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&TEditAccessible::create);
        return true;
    }();

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt may then merge waiting key events into one, so a single event can carry several typed
    // characters.
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    // The fixed vertical policy holds the box to the height of sizeHint() in a layout; only the
    // width stretches.
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    // The control cannot see the widget's font. It gets it here once and after that from
    // changeEvent().
    m_control.setFont(font());
    connect(&m_control, &LineControl::textChanged, this, [this] {
        // Putting a huge text together for nobody would cost a copy of it on every key.
        if (isSignalConnected(QMetaMethod::fromSignal(&TEdit::textChanged))) {
            emit textChanged(text());
        }
    });
    connect(&m_control, &LineControl::textChangeToAnnounce, this, &TEdit::announceTextChange);
    connect(&m_control, &LineControl::selectionChanged, this, &TEdit::announceSelection);
    connect(&m_control, &LineControl::cursorPositionChanged, this, &TEdit::announceCursor);
    connect(&m_control, &LineControl::stepDone, this, &TEdit::stepDone);
    connect(&m_control, &LineControl::updateNeeded, this, qOverload<>(&TEdit::update));
}

qsizetype TEdit::selectionStart() const
{
    // The -1 is added here. paintEvent() and contextMenuEvent() read the control's own bounds,
    // which do not go through this check.
    return m_control.hasSelection() ? m_control.selectionStart() : -1;
}

qsizetype TEdit::selectionEnd() const
{
    return m_control.hasSelection() ? m_control.selectionEnd() : -1;
}

// Sends exactly one event for each change, chosen by which side is empty. Replacing "ab" at 3 with
// "xyz" is one update event at 3, not a removal followed by an insertion. The cast is needed
// because accessibility offsets are int.
void TEdit::announceTextChange(const TextChange &change)
{
    const int position = int(change.position);
    if (change.removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, position, change.inserted);
        QAccessible::updateAccessibility(&event);
    } else if (change.inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, position, change.removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, position, change.removed, change.inserted);
        QAccessible::updateAccessibility(&event);
    }
}

// A screen reader is told of the selection whenever it changes, then of the caret, but only
// while nothing is selected, as QLineEdit tells it.
void TEdit::announceSelection()
{
    // Once the selection is gone both bounds are -1, so this event also reports its end. The
    // cursor is set separately because it may stand at either end of the selection.
    QAccessibleTextSelectionEvent selected(this, int(selectionStart()), int(selectionEnd()));
    selected.setCursorPosition(int(m_control.cursor()));
    QAccessible::updateAccessibility(&selected);
    emit selectionChanged();
}

void TEdit::announceCursor()
{
    // Only the accessibility event depends on the selection; the signal below goes out in both
    // cases.
    if (!m_control.hasSelection()) {
        QAccessibleTextCursorEvent moved(this, int(m_control.cursor()));
        QAccessible::updateAccessibility(&moved);
    }
    emit cursorPositionChanged();
}

void TEdit::stepDone()
{
    // Set before restartBlinking(), which then finds the cursor already on and skips its own small
    // repaint; the full update below covers it.
    m_blinkOn = true;
    restartBlinking();
    update();
    // Makes the input method ask for the cursor rectangle again, so that its candidate window can
    // follow the cursor.
    updateMicroFocus();
}

void TEdit::applyAutoSize()
{
    // Changes the height only; the width stays whatever the window or its layout gave.
    resize(width(), sizeHint().height());
}

// The size hints, the line's geometry and the painting all start from this option, so the style
// answers each of them for the same frame. A change here moves the text as well as the frame.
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
    // A style or style sheet may change the font when it polishes the widget, so this comes before
    // the font is measured.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // The text area is never lower than 14 pixels or the small icon less 2. With 16 pixel icons, a
    // text height of 13 gives 14 + 2 = 16 and one of 20 gives 20 + 2 = 22, before the style adds
    // its frame.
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
    // Unlike sizeHint() this has no floor from the icon size, so the minimum can be lower than the
    // preferred height. The width has room for one character, the widest of the font.
    const int height = TextHeight::of(font()) + std::max(2 * VerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// The base of all horizontal geometry here: hit testing, the line width given to the control and
// the drawing origin use its left edge or width. The + 1 puts an odd spare pixel above the text:
// contents of 20 and a text of 15 leave 3 above and 2 below. If the text is the taller one, the
// offset can turn negative and the line reaches out above the contents.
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
    // With a line ascent of 18 and a font ascent of 12 the origin lies 6 above the box, and the
    // baseline is still 12 below its top.
    return lineRect().topLeft() -
           QPoint(0, m_control.visibleLine().ascent() - fontMetrics().ascent());
}

QRect TEdit::characterRect(qsizetype position) const
{
    const VisibleLine &line = m_control.visibleLine();
    // The line knows x coordinates only for the stretch it has laid out, so any other position,
    // negative ones included, ends here.
    if (position < line.laidOutStart() || position >= line.laidOutEnd()) {
        return QRect();
    }
    // In text running from right to left the following position lies further left, hence the min
    // and max below. The second corner of a QRect is inclusive: edges at 10 and 17 give the
    // columns 10 to 16, which is why 1 is taken off.
    const qreal left = line.xOf(position);
    const qreal right = line.xOf(TextBoundaries::nextCharacter(m_control.text(), position));
    const QRect box = lineRect();
    return QRect(QPoint(box.x() + qRound(std::min(left, right)), box.y()),
                 QPoint(box.x() + qRound(std::max(left, right)) - 1, box.bottom()))
        .intersected(box);
}

qsizetype TEdit::positionAt(QPoint point) const
{
    // Only x counts, so a point above or below the line still finds a position. Subtracting the
    // left edge of lineRect() matches lineOrigin(), which draws from the same x.
    return m_control.visibleLine().positionAt(point.x() - lineRect().x());
}

int TEdit::preeditPositionAt(QPoint point) const
{
    return m_control.visibleLine().preeditPositionAt(point.x() - lineRect().x());
}

// A click on the text being composed belongs to the input method.
bool TEdit::sendsToInputMethod(QMouseEvent *event)
{
    // A press on the composed text is only claimed, which keeps mousePressEvent() from moving the
    // cursor; the click is passed on at the release. Off that text the position is -1 and the
    // caller handles the event itself.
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
    // During a drag m_dropCaretShown stands in for the focus, so a box without focus can show the
    // drop position.
    if (!(hasFocus() || m_dropCaretShown) || m_control.preeditHidesCursor()) {
        return false;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    return !m_control.hasSelection() ||
           style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this);
}

void TEdit::restartBlinking()
{
    m_blinkTimer.stop();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers one full cycle of on and off, so the timer runs at half of it: 1000
    // gives a toggle every 500 ms. Below 2 the half would be 0 or less, so no timer starts and the
    // cursor stays on steadily.
    if (hasFocus() && flashTime >= 2) {
        m_blinkTimer.start(flashTime / 2, this);
    }
    if (!m_blinkOn) {
        m_blinkOn = true;
        updateCursor();
    }
}

int TEdit::cursorWidth() const
{
    return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
}

void TEdit::updateCursor()
{
    // The control gives the rectangle relative to the line, and only that part is repainted, so a
    // blink does not redraw the whole box.
    update(m_control.cursorRect(cursorWidth()).translated(lineOrigin()));
}

void TEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Set after the frame is drawn, which would otherwise be cut off. The clip is wider than
    // lineRect() by the horizontal margins, so a cursor at the very edge of the line can still
    // show.
    painter.setClipRect(contents);

    const QPalette &colours = palette();
    painter.setPen(colours.text().color());
    QTextCharFormat selected;
    selected.setBackground(colours.brush(QPalette::Highlight));
    selected.setForeground(colours.brush(QPalette::HighlightedText));
    // Must come before lineOrigin(): scrolling can bring other characters into the laid out line,
    // and the origin depends on that line's ascent.
    m_control.scrollVisibleLine();
    const VisibleLine &line = m_control.visibleLine();
    const QPoint origin = lineOrigin();
    line.draw(&painter, origin, contents, {m_control.selectionStart(), m_control.selectionEnd()},
              selected);
    if (m_blinkOn && showsCursor()) {
        line.drawCursor(&painter, origin, m_control.cursor(), m_control.preeditCursor(),
                        style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

void TEdit::resizeEvent(QResizeEvent *)
{
    // The height is not passed on, because lineRect() works out the vertical place afresh whenever
    // it is asked.
    m_control.setLineWidth(lineRect().width());
}

void TEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        // The control gets the font before the box takes its new height, so the line is not left
        // measured with the old one.
        m_control.setFont(font());
        applyAutoSize();
        break;
    case QEvent::StyleChange:
        // Another style may have a different frame, which changes the room for the line even
        // though the widget keeps its size.
        m_control.setLineWidth(lineRect().width());
        break;
    default:
        return;
    }
    update();
}

void TEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blinkTimer.timerId()) {
        // The phase goes on toggling while the cursor is hidden, for instance by a selection; only
        // the repaint is skipped.
        m_blinkOn = !m_blinkOn;
        if (showsCursor()) {
            updateCursor();
        }
    } else if (event->timerId() == m_tripleClickTimer.timerId()) {
        // A QBasicTimer repeats until stopped, while the wait for a third click must end after one
        // interval.
        m_tripleClickTimer.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    // A focus gained by a click falls to the default, since the press places the cursor itself and
    // selecting all would fight with it.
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
    // The selection outlives a switch to another window and the opening of a popup. The context
    // menu depends on this: its Cut, Copy and Delete act on the selection.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        deselect();
    }
    m_blinkTimer.stop();
    // Starts the next focus with a visible cursor, whatever phase the blinking stopped in.
    m_blinkOn = true;
    update();
}

bool TEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepting the override makes Qt deliver the key as a normal key press instead of
        // triggering a shortcut of the window that uses the same keys.
        if (LineControl::isEditingShortcut(static_cast<QKeyEvent *>(event))) {
            event->accept();
        }
        break;
    case QEvent::KeyRelease:
        restartBlinking();
        break;
    case QEvent::WindowActivate:
        // A selection left behind in another window's box ends when its window comes back.
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop, once the activation has been handled and the focus has
            // settled. focusOutEvent() kept the selection when the window lost activation, so it
            // is dropped here if the focus is now elsewhere. The timer is tied to this object and
            // does not fire after its destruction.
            if (!hasFocus() && m_control.hasSelection()) {
                deselect();
            }
        });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_control.processKeyEvent(event)) {
        // An ignored key goes on to the parent widget, so a dialog can still act on keys the box
        // does not use.
        event->ignore();
        return;
    }
    event->accept();
    restartBlinking();
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    m_mousePressPoint = event->position().toPoint();
    // A right press leaves the cursor and the selection alone, so that the context menu finds them
    // as they were.
    if (sendsToInputMethod(event) || event->button() == Qt::RightButton) {
        return;
    }
    // A third click is a press that comes within the double click interval and close to the double
    // click; one further away places the cursor as usual.
    if (m_tripleClickTimer.isActive() &&
        (event->position().toPoint() - m_tripleClickPoint).manhattanLength() <
            QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    // This also runs for the middle button, so the paste at its release goes where it was pressed.
    m_control.moveCursor(positionAt(event->position().toPoint()),
                         event->modifiers() & Qt::ShiftModifier);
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
    // A threshold of 0 or less switches this off. With a press at y 10 and a threshold of 20, the
    // drag counts as below from y 31 and as above from y -11.
    const bool farBelow = threshold > 0 && y > m_mousePressPoint.y() + threshold;
    const bool farAbove = threshold > 0 && y + threshold < m_mousePressPoint.y();
    // From left to right, below goes to the end and above to the start; from right to left the
    // comparison flips both. Passing true extends the selection instead of moving the cursor
    // alone.
    if (farBelow || farAbove) {
        (farBelow == (layoutDirection() == Qt::LeftToRight)) ? m_control.end(true)
                                                             : m_control.home(true);
    } else {
        m_control.moveCursor(positionAt(event->position().toPoint()), true);
    }
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The mouse selection exists only on some platforms, such as X11; elsewhere a release does
    // nothing more.
    if (sendsToInputMethod(event) || !QGuiApplication::clipboard()->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_control.copyTo(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        // A shifted middle press may have made a selection; dropping it first makes the paste
        // insert rather than replace.
        deselect();
        m_control.pasteFrom(QClipboard::Selection);
    }
}

// Qt sends this in place of the second press, so mousePressEvent() sees the first and the third
// click of a triple click. It leaves the timer and the point by which the third is recognised.
void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint point = event->position().toPoint();
    m_control.selectWordAt(positionAt(point), preeditPositionAt(point));
    m_tripleClickTimer.start(QApplication::doubleClickInterval(), this);
    m_tripleClickPoint = point;
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The entries would change the text underneath an unfinished composition.
    if (m_control.hasPreedit()) {
        return;
    }
    auto *menu = new QMenu(this);
    // popup() returns at once while the menu is still open, so the menu cannot live on the stack
    // and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const QString &caption, QKeySequence::StandardKey key, bool enabled,
                         auto slot) {
        QAction *action = menu->addAction(caption, &m_control, slot);
        if (key != QKeySequence::UnknownKey) {
            action->setShortcut(key);
        }
        action->setEnabled(enabled);
    };
    const bool selection = m_control.hasSelection();
    add(tr("&Undo"), QKeySequence::Undo, m_control.canUndo(), &LineControl::undo);
    add(tr("&Redo"), QKeySequence::Redo, m_control.canRedo(), &LineControl::redo);
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selection, &LineControl::cut);
    add(tr("&Copy"), QKeySequence::Copy, selection, &LineControl::copy);
    // A clipboard may offer a text that is empty, which pastes nothing.
    add(tr("&Paste"), QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        &LineControl::paste);
    add(tr("Delete"), QKeySequence::UnknownKey, selection, &LineControl::deleteSelection);
    menu->addSeparator();
    // Enabled while the selection is shorter than the text: 3 of 5 characters leave it on, 5 of 5
    // turn it off.
    add(tr("Select All"), QKeySequence::SelectAll,
        m_control.selectionEnd() - m_control.selectionStart() < m_control.text().size(),
        &LineControl::selectAll);
    menu->popup(event->globalPos());
}

void TEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // The enter event has to be accepted too, or Qt sends no move events for this drag.
    dragMoveEvent(event);
}

// The cursor follows the drag and shows, focused or not, where the text would go.
void TEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
        // This moves the real cursor, and dragLeaveEvent() hides the caret without putting the
        // cursor back.
        m_control.moveCursor(positionAt(event->position().toPoint()), false);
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
    // Null means the data holds no text at all; a text that is merely empty passes.
    if (dropped.isNull()) {
        event->ignore();
        update();
        return;
    }
    // The cursor is placed again because insert() works at the cursor, and it must be where the
    // drop happened. Passing false leaves no selection for the dropped text to replace.
    m_control.moveCursor(positionAt(event->position().toPoint()), false);
    m_dropCaretShown = false;
    event->acceptProposedAction();
    insert(dropped);
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The rectangles are answered here because the control knows them only relative to its line,
    // and the font because it is the widget's.
    switch (query) {
    case Qt::ImCursorRectangle:
        return m_control.cursorRect(cursorWidth()).translated(lineOrigin());
    case Qt::ImAnchorRectangle:
        return m_control.anchorRect(cursorWidth()).translated(lineOrigin());
    case Qt::ImFont:
        return font();
    default:
        break;
    }
    const QVariant answer = m_control.inputMethodQuery(query);
    // An invalid answer means the control has none for this query, so the widget's default is
    // used.
    return answer.isValid() ? answer : QWidget::inputMethodQuery(query);
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    m_control.processInputMethodEvent(event);
    event->accept();
}
