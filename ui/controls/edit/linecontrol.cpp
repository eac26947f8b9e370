// SPDX-License-Identifier: MIT
#include "ui/controls/edit/linecontrol.h"

#include "ui/controls/edit/textboundaries.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCharFormat>

#include <limits>

namespace {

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
    // The bindings are asked for once, on the first arrow key that meets a selection, and the
    // answer is kept for as long as the program runs.
    static const bool windowsKeys = QKeySequence::keyBindings(QKeySequence::Undo)
                                        .contains(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    return !windowsKeys;
}

} // namespace

LineControl::LineControl(QObject *parent) : QObject(parent)
{
    // The text is still empty here, so the direction comes from the input method; the visible line
    // is told only if that is right to left, as m_direction starts out left to right.
    followTextDirection();
}

void LineControl::setFont(const QFont &font)
{
    m_visibleLine.setFont(font);
    m_visibleLineStale = true;
}

void LineControl::setLineWidth(int width)
{
    m_visibleLine.setWidth(width);
    m_visibleLineStale = true;
}

// Edits only mark the line stale, so several of them between two reads cost a single layout. That
// is why a const method writes here: the line and its flag are mutable.
const VisibleLine &LineControl::visibleLine() const
{
    if (m_visibleLineStale) {
        m_visibleLine.follow(m_buffer.text(), m_buffer.cursor(), false);
        m_visibleLineStale = false;
    }
    return m_visibleLine;
}

// The stale flag is not asked: a read through visibleLine() may already have laid the line out and
// cleared the flag without scrolling, and the scroll is then still due.
void LineControl::scrollVisibleLine()
{
    m_visibleLine.follow(m_buffer.text(), m_buffer.cursor(), true);
    m_visibleLineStale = false;
}

QRect LineControl::cursorRect(int cursorWidth) const
{
    return visibleLine().cursorRect(m_buffer.cursor(), m_preeditCursor, cursorWidth);
}

QRect LineControl::anchorRect(int cursorWidth) const
{
    // The anchor is a place in the text itself, so no offset into the composed text goes with it.
    return visibleLine().cursorRect(m_buffer.anchor(), 0, cursorWidth);
}

void LineControl::setText(const QString &text)
{
    // Composed text is thrown away here, not put down as commitPreedit() would do it, since the
    // text it would go into is about to be replaced as a whole.
    if (!m_preedit.isEmpty()) {
        QGuiApplication::inputMethod()->reset();
        dropPreedit();
    }
    const Caret before = m_buffer.caret();
    const qsizetype removedLength = m_buffer.text().size();
    // Built before the buffer takes the new text, while the old one can still be read. With 10000
    // characters removed, the announcement holds the first 4096 of them, but the visible line is
    // told the full 10000.
    const TextChange change{0, m_buffer.text().mid(0, AnnouncedReach), text};
    m_buffer.setText(text);
    m_visibleLine.textChanged(0, removedLength, text.size());
    textReplaced(before);
    // An empty text set over an empty one still emits textChanged, but there is nothing to
    // announce.
    if (removedLength > 0 || !text.isEmpty()) {
        announce(change);
    }
}

void LineControl::insert(const QString &text)
{
    const Caret before = m_buffer.caret();
    applied(m_buffer.insert(text), before);
}

void LineControl::replaceText(qsizetype start, qsizetype end, const QString &text)
{
    // Committing is an edit of its own with its own signals, so the caret to compare with is taken
    // after it; otherwise the commit's movement would be signalled a second time.
    commitPreedit();
    const Caret before = m_buffer.caret();
    m_buffer.setSelection(start, end);
    const TextChanges changes = m_buffer.insert(text);
    // Moved in the buffer directly, not by the class's own moveCursor(), so that the replacement
    // and the jump to the end are told as one step.
    m_buffer.moveCursor(m_buffer.text().size(), false);
    applied(changes, before, Telling::CaretFirst);
}

void LineControl::setCursorPosition(qsizetype position)
{
    // In a text of 5 characters, 5 puts the cursor at the end and -3 puts it at 0, while 6 is
    // ignored altogether: nothing is committed and no signal goes out, not even stepDone.
    if (position <= m_buffer.text().size()) {
        moveCursor(std::max<qsizetype>(0, position), false);
    }
}

void LineControl::setSelection(qsizetype anchor, qsizetype cursor)
{
    commitPreedit();
    const Caret before = m_buffer.caret();
    m_buffer.setSelection(anchor, cursor);
    moved(before);
}

// The cursor goes to the start before the text is selected, so that text an input method still
// composes is put down there, as QLineEdit does.
void LineControl::selectAll()
{
    // Taken before the cursor goes to 0, so that moved() compares the user's caret with the final
    // one. With the cursor already at the end and nothing selected, only selectionChanged follows.
    const Caret before = m_buffer.caret();
    m_buffer.setSelection(0, 0);
    commitPreedit();
    m_buffer.moveCursor(m_buffer.text().size(), true);
    moved(before);
}

void LineControl::deselect()
{
    const Caret before = m_buffer.caret();
    m_buffer.setSelection(m_buffer.cursor(), m_buffer.cursor());
    moved(before);
}

void LineControl::cut()
{
    // Without a selection del() would take the character after the cursor, so the check guards the
    // text as well as the clipboard.
    if (m_buffer.hasSelection()) {
        copy();
        del();
    }
}

// Text being composed stays, as in QLineEdit.
void LineControl::undo()
{
    const Caret before = m_buffer.caret();
    // The visible line still follows each change that is undone, but none is announced. With
    // nothing to undo the list is empty, and applied() then ends the step without textChanged.
    applied(m_buffer.undo(), before, Telling::CaretOnly);
}

void LineControl::redo()
{
    const Caret before = m_buffer.caret();
    applied(m_buffer.redo(), before, Telling::CaretOnly);
}

void LineControl::copyTo(QClipboard::Mode mode) const
{
    // With nothing selected the clipboard keeps what it has instead of being emptied.
    if (m_buffer.hasSelection()) {
        QGuiApplication::clipboard()->setText(m_buffer.selectedText(), mode);
    }
}

void LineControl::pasteFrom(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard still goes on when there is a selection, because inserting an empty
    // string over it removes it. With neither there is nothing to do, and no step is signalled.
    if (!pasted.isEmpty() || m_buffer.hasSelection()) {
        m_buffer.separate();
        insert(pasted);
        m_buffer.separate();
    }
}

// The cursor keys, home(), end() and the mouse's word selection all come through here, so each of
// them puts down composed text first. The caret is noted after that, as the commit signals its own
// movement.
void LineControl::moveCursor(qsizetype position, bool select)
{
    commitPreedit();
    const Caret before = m_buffer.caret();
    m_buffer.moveCursor(position, select);
    moved(before);
}

void LineControl::cursorCharacter(bool select, bool forward)
{
    const PieceText &text = m_buffer.text();
    const qsizetype cursor = m_buffer.cursor();
    moveCursor(forward ? TextBoundaries::nextCharacter(text, cursor)
                       : TextBoundaries::previousCharacter(text, cursor),
               select);
}

void LineControl::cursorWord(bool select, bool forward)
{
    forward ? cursorWordForward(select) : cursorWordBackward(select);
}

void LineControl::cursorWordForward(bool select)
{
    moveCursor(TextBoundaries::nextWord(m_buffer.text(), m_buffer.cursor()), select);
}

void LineControl::cursorWordBackward(bool select)
{
    moveCursor(TextBoundaries::previousWord(m_buffer.text(), m_buffer.cursor()), select);
}

void LineControl::del()
{
    const Caret before = m_buffer.caret();
    // The end of what goes when nothing is selected: a whole character as the user sees it, with
    // its marks, where backspace() takes less. With a selection it is the selection that goes,
    // which cut() counts on.
    const qsizetype next = TextBoundaries::nextCharacter(m_buffer.text(), m_buffer.cursor());
    applied(m_buffer.deleteForward(next), before);
}

void LineControl::backspace()
{
    const Caret before = m_buffer.caret();
    applied(m_buffer.backspace(), before);
}

void LineControl::deleteSelection()
{
    const Caret before = m_buffer.caret();
    const TextChanges changes = m_buffer.removeSelection();
    // Done before applied() sends its signals, so that a handler that edits the text already
    // starts after the separation.
    m_buffer.separate();
    applied(changes, before);
}

// A double click on the text being composed first puts it down, then selects in the text as it
// then is.
void LineControl::selectWordAt(qsizetype position, int preeditPosition)
{
    if (!m_preedit.isEmpty()) {
        // Composed text stands at the cursor, so this is where it will be put down. The growth of
        // the text then tells how much the input method really committed, which may differ from
        // what was shown.
        const qsizetype preeditStart = m_buffer.cursor();
        const qsizetype length = m_buffer.text().size();
        commitPreedit();
        const qsizetype committed = m_buffer.text().size() - length;
        if (preeditPosition >= 0) {
            // With the cursor at 4 and three characters committed, a click on offset 2 of the
            // composed text becomes position 6. The offset is held to the committed length, and if
            // nothing was committed there is no word left to select, hence -1.
            position = committed == 0
                           ? -1
                           : preeditStart + std::min<qsizetype>(preeditPosition, committed);
        } else if (position > preeditStart) {
            // Text behind the composed part has moved along: with the cursor at 4 and three
            // characters committed, position 7 becomes 10, while 4 and below stay as they are.
            position += committed;
        }
    }
    if (position < 0) {
        return;
    }
    const auto [start, end] = TextBoundaries::wordAt(m_buffer.text(), position);
    // Two moves rather than one selection, which leaves the anchor at the word's start and the
    // cursor at its end. Each is a step of its own and emits stepDone.
    moveCursor(start, false);
    moveCursor(end, true);
}

// A screen reader hears of an edit what QLineEdit tells it: each change as it is made and then
// where the selection and the caret went; after undo and redo only the latter; after a new text
// or an assistive tool's edit first the caret, then the change.
void LineControl::applied(const TextChanges &changes, Caret before, Telling telling)
{
    for (const TextChange &change : changes) {
        // The visible line needs the full lengths of every change, whichever way it is told to a
        // screen reader, so this stands outside the test of telling.
        m_visibleLine.textChanged(change.position, change.removed.size(), change.inserted.size());
        if (telling == Telling::ChangesFirst) {
            announce(change);
        }
    }
    // An edit that found nothing to do, such as a deletion at the end of the text, must not emit
    // textChanged, but it still ends as a step and may have moved the caret.
    if (changes.empty()) {
        moved(before);
        return;
    }
    textReplaced(before);
    if (telling == Telling::CaretFirst) {
        for (const TextChange &change : changes) {
            announce(change);
        }
    }
}

void LineControl::announce(const TextChange &change)
{
    emit textChangeToAnnounce({change.position, change.removed.left(AnnouncedReach),
                               change.inserted.left(AnnouncedReach)});
}

void LineControl::textReplaced(Caret before)
{
    // The direction is settled before the signals, so that a handler that sends keys back finds
    // leftToRight() right for the new text. moved() comes last because it emits stepDone.
    followTextDirection();
    emit textChanged();
    moved(before);
}

void LineControl::moved(Caret before)
{
    m_visibleLineStale = true;
    const Caret after = m_buffer.caret();
    // The two ends in text order, or 0 and 0 for any empty selection. A bare cursor going from 3
    // to 5 is therefore no change of selection, and neither is swapping the ends of 2 to 6; both
    // emit cursorPositionChanged only.
    const auto selectionOf = [](Caret caret) -> std::pair<qsizetype, qsizetype> {
        if (caret.cursor == caret.anchor) {
            return {};
        }
        return {std::min(caret.cursor, caret.anchor), std::max(caret.cursor, caret.anchor)};
    };
    if (selectionOf(before) != selectionOf(after)) {
        emit selectionChanged();
    }
    if (before.cursor != after.cursor) {
        emit cursorPositionChanged();
    }
    emit stepDone();
}

void LineControl::followTextDirection()
{
    const PieceText &text = m_buffer.text();
    // An empty text has no letter to go by, so the language of the input method decides. A text
    // without any such letter, for example "123", counts as left to right.
    Qt::LayoutDirection direction = QGuiApplication::inputMethod()->inputDirection();
    if (!text.isEmpty()) {
        direction = text.mid(0, DirectionReach).isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    }
    if (direction != m_direction) {
        m_direction = direction;
        m_visibleLine.setDirection(direction);
    }
}

void LineControl::commitPreedit()
{
    if (m_preedit.isEmpty()) {
        return;
    }
    // Many input methods answer at once with an event that goes through processInputMethodEvent()
    // and empties m_preedit. If none came, the composed text is dropped below without entering the
    // text, so that the caller's edit can rely on there being none.
    QGuiApplication::inputMethod()->commit();
    if (!m_preedit.isEmpty()) {
        dropPreedit();
        m_visibleLineStale = true;
        // Neither text nor cursor has changed on this path, so none of the other signals would get
        // the box painted again.
        emit updateNeeded();
    }
}

// Does not mark the visible line stale: commitPreedit() does so itself, and setText() gets it from
// moved(). A new caller must see to it as well.
void LineControl::dropPreedit()
{
    m_preedit.clear();
    m_preeditCursor = 0;
    m_preeditHidesCursor = false;
    m_visibleLine.setPreedit(0, QString(), {}, 0);
}

bool LineControl::isTypedText(const QKeyEvent *event)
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
    // The modifiers are compared as a whole, not bit by bit, so Ctrl+Alt passes: many keyboards
    // give characters with AltGr, which can arrive as that pair.
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    // isPrint() refuses control characters such as Tab and Escape, but also private use characters
    // and surrogates. These two are let in by name, a high surrogate only with its low half behind
    // it, so that characters beyond 16 bits can be typed.
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

bool LineControl::processKeyEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Left to the window: its default button, if it has one.
        return false;
    }
    // The bound keys are tried before typed text, since a key may be bound to an action and carry
    // text too. After each of them the selection may be a new one, so where the platform has a
    // selection clipboard it is brought up to date; an empty selection leaves it alone.
    if (handleStandardKey(event) || handleBackspace(event)) {
        if (QGuiApplication::clipboard()->supportsSelection()) {
            copyTo(QClipboard::Selection);
        }
        return true;
    }
    if (isTypedText(event)) {
        insert(event->text());
        return true;
    }
    return false;
}

// The keys in the order in which QLineEdit tries them, so that a key bound to two actions does
// the same. Right and Left move in the text's own direction: to the right on the screen either
// way.
bool LineControl::handleStandardKey(QKeyEvent *event)
{
    // Apart from the table because it needs the event itself: Ctrl+Shift+Insert pastes the
    // selection clipboard, the other paste keys the ordinary one.
    if (event->matches(QKeySequence::Paste)) {
        const bool fromSelection = event->key() == Qt::Key_Insert &&
                                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFrom(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
        return true;
    }
    using Action = void (*)(LineControl &);
    // The lambdas capture nothing, so they convert to plain function pointers and the table is
    // built once for all boxes. Written inside a member, they may call private steps such as
    // del().
    static const std::pair<QKeySequence::StandardKey, Action> actions[] = {
        {QKeySequence::Undo, [](LineControl &line) { line.undo(); }},
        {QKeySequence::Redo, [](LineControl &line) { line.redo(); }},
        {QKeySequence::SelectAll, [](LineControl &line) { line.selectAll(); }},
        {QKeySequence::Copy, [](LineControl &line) { line.copy(); }},
        {QKeySequence::Cut, [](LineControl &line) { line.cut(); }},
        {QKeySequence::DeleteEndOfLine,
         [](LineControl &line) {
             // What is deleted goes to the clipboard first. With the cursor already at the end the
             // selection is empty, and copy() leaves the clipboard as it was.
             line.setSelection(line.cursor(), line.text().size());
             line.copy();
             line.del();
         }},
        {QKeySequence::MoveToStartOfLine, [](LineControl &line) { line.home(false); }},
        {QKeySequence::MoveToStartOfBlock, [](LineControl &line) { line.home(false); }},
        {QKeySequence::MoveToEndOfLine, [](LineControl &line) { line.end(false); }},
        {QKeySequence::MoveToEndOfBlock, [](LineControl &line) { line.end(false); }},
        {QKeySequence::SelectStartOfLine, [](LineControl &line) { line.home(true); }},
        {QKeySequence::SelectStartOfBlock, [](LineControl &line) { line.home(true); }},
        {QKeySequence::SelectEndOfLine, [](LineControl &line) { line.end(true); }},
        {QKeySequence::SelectEndOfBlock, [](LineControl &line) { line.end(true); }},
        {QKeySequence::MoveToNextChar,
         [](LineControl &line) {
             // With 2 to 5 selected and the cursor at 5, the key ends at 5 here, but at 6 where
             // the keys follow Windows and the text runs left to right.
             if (line.hasSelection() && arrowsEndSelectionAtItsEdge()) {
                 line.moveCursor(line.selectionEnd(), false);
             } else {
                 // In a right-to-left text this passes false, so Right goes to the previous
                 // character in text order, which lies further right on the screen.
                 line.cursorCharacter(false, line.leftToRight());
             }
         }},
        {QKeySequence::SelectNextChar,
         [](LineControl &line) { line.cursorCharacter(true, line.leftToRight()); }},
        {QKeySequence::MoveToPreviousChar,
         [](LineControl &line) {
             if (line.hasSelection() && arrowsEndSelectionAtItsEdge()) {
                 line.moveCursor(line.selectionStart(), false);
             } else {
                 line.cursorCharacter(false, !line.leftToRight());
             }
         }},
        {QKeySequence::SelectPreviousChar,
         [](LineControl &line) { line.cursorCharacter(true, !line.leftToRight()); }},
        {QKeySequence::MoveToNextWord,
         [](LineControl &line) { line.cursorWord(false, line.leftToRight()); }},
        {QKeySequence::MoveToPreviousWord,
         [](LineControl &line) { line.cursorWord(false, !line.leftToRight()); }},
        {QKeySequence::SelectNextWord,
         [](LineControl &line) { line.cursorWord(true, line.leftToRight()); }},
        {QKeySequence::SelectPreviousWord,
         [](LineControl &line) { line.cursorWord(true, !line.leftToRight()); }},
        {QKeySequence::Delete, [](LineControl &line) { line.del(); }},
        {QKeySequence::DeleteEndOfWord,
         [](LineControl &line) {
             // The move keeps the anchor, so a selection that was there already is extended and
             // goes together with the word.
             line.cursorWordForward(true);
             line.del();
         }},
        // Unlike the other word deletions, this one deletes nothing where the move selected
        // nothing: at the start, Delete's next character would go.
        {QKeySequence::DeleteStartOfWord,
         [](LineControl &line) {
             line.cursorWordBackward(true);
             if (line.hasSelection()) {
                 line.del();
             }
         }},
        {QKeySequence::DeleteCompleteLine,
         [](LineControl &line) {
             line.setSelection(0, line.text().size());
             line.copy();
             line.del();
         }},
    };
    for (const auto &[key, action] : actions) {
        if (event->matches(key)) {
            action(*this);
            // The key counts as taken even if its action changed nothing, such as Undo without
            // history, so it does not travel on to the window.
            return true;
        }
    }
    return false;
}

// Backspace with any modifiers no standard key took: with Ctrl the word before the cursor goes,
// else one code point, so that a letter's marks go one by one.
bool LineControl::handleBackspace(QKeyEvent *event)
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

bool LineControl::isEditingShortcut(const QKeyEvent *event)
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
    // Keypad and Shift are accepted one at a time, not together. Other modifiers leave the key to
    // the window unless one of the bindings above matched.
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
        // Qt numbers the keys that stand for characters below Key_Escape, where the function and
        // control keys begin. A plain letter is thus typed into the box even if the window has a
        // shortcut on it.
        return event->key() < Qt::Key_Escape;
    }
}

std::pair<qsizetype, qsizetype> LineControl::surroundingRange() const
{
    const PieceText &text = m_buffer.text();
    const qsizetype cursor = m_buffer.cursor();
    // The edges are moved to where a character starts, so that the input method is not handed half
    // of one. With the cursor at 5000 in 20000 characters the range is about 3976 to 6024; with
    // 500 in 800 it is the whole text.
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

QVariant LineControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto [start, end] = surroundingRange();
    // Counted from the start of the surrounding text, as the input method knows only that. With
    // the range starting at 3976, a cursor at 5000 is given as 1024, and an anchor at 100 is held
    // to the edge and given as 0.
    const auto inSurrounding = [start = start, end = end](qsizetype position) {
        return QVariant(int(std::clamp(position, start, end) - start));
    };
    switch (query) {
    case Qt::ImCursorPosition:
        return inSurrounding(m_buffer.cursor());
    case Qt::ImAnchorPosition:
        return inSurrounding(m_buffer.anchor());
    case Qt::ImAbsolutePosition:
        return QVariant(qlonglong(m_buffer.cursor()));
    case Qt::ImSurroundingText:
        return m_buffer.text().mid(start, end - start);
    case Qt::ImCurrentSelection: {
        // Cut to the same range, so a huge selection is not copied whole: 100 to 5000 gives the
        // 1024 characters from 3976 on.
        const qsizetype first = std::clamp(m_buffer.selectionStart(), start, end);
        return m_buffer.text().mid(first, std::clamp(m_buffer.selectionEnd(), start, end) - first);
    }
    case Qt::ImMaximumTextLength:
        return std::numeric_limits<int>::max();
    default:
        return QVariant();
    }
}

// Positions in the event's selection count from the start of the surrounding text that the
// input method read, as its replacement counts from the cursor. The steps are those of
// QLineEdit: input first removes the selection, then the replaced text, then puts down what was
// committed.
void LineControl::processInputMethodEvent(QInputMethodEvent *event)
{
    // Read before the first edit, because the event's selection refers to the text as the input
    // method last saw it, and the edits below shift the range.
    const qsizetype surroundingStart = surroundingRange().first;
    const QString &commit = event->commitString();
    // An event that only moves the cursor in the composed text or sets a selection is no input and
    // must not delete what is selected.
    const bool input =
        !commit.isEmpty() || event->preeditString() != m_preedit || event->replacementLength() > 0;
    const Caret before = m_buffer.caret();
    TextChanges changes;
    // The removals and the insertion are gathered here and told by one applied() at the end, so
    // the event emits textChanged once at most.
    const auto add = [&changes](TextChanges more) {
        changes.insert(changes.end(), std::make_move_iterator(more.begin()),
                       std::make_move_iterator(more.end()));
    };
    if (input) {
        add(m_buffer.removeSelection());
    }
    qsizetype cursorAfter = m_buffer.cursor();
    if (event->replacementStart() <= 0) {
        // Used only when nothing is committed. With the cursor at 10, a start of -3 and a length
        // of 3 it gives 7; with a length of 2 it gives 8, as one character before the cursor
        // remains. A replacement that starts behind the cursor leaves it where it is.
        cursorAfter +=
            commit.size() - std::min(-event->replacementStart(), event->replacementLength());
    }
    const qsizetype replaced =
        std::max<qsizetype>(0, m_buffer.cursor() + event->replacementStart());
    // The buffer is set directly: the class's own setSelection() would commit the composed text in
    // the middle of this event. With length 0 nothing is removed, but the cursor still goes to
    // where the commit is to be inserted.
    m_buffer.setSelection(replaced + event->replacementLength(), replaced);
    add(m_buffer.removeSelection());
    if (!commit.isEmpty()) {
        add(m_buffer.insert(commit));
    } else {
        m_buffer.setSelection(cursorAfter, cursorAfter);
    }
    m_preedit = event->preeditString();
    // Without a Cursor attribute the cursor stands behind the composed text and is shown.
    m_preeditCursor = int(m_preedit.size());
    m_preeditHidesCursor = false;
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            // Turned back into a position in the whole text: with the surrounding text starting at
            // 3976, a start of 1024 and a length of 2 select 5000 to 5002.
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
    // After the attributes, since a selection among them may have moved the cursor at which the
    // composed text stands. If only the composed text changed, applied() has no changes to tell,
    // but through moved() it still marks the line stale.
    m_visibleLine.setPreedit(m_buffer.cursor(), m_preedit, formats, m_preeditCursor);
    applied(changes, before);
}
