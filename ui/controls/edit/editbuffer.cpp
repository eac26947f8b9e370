// SPDX-License-Identifier: MIT
#include "ui/controls/edit/editbuffer.h"

#include <algorithm>
#include <utility>

namespace {

// A run of typing grows its own string up to this size; more of the same goes into a new command
// of the same kind, which undo takes back with it, so that no huge string is copied to grow it.
constexpr qsizetype LongestGrowingRun = qsizetype(1) << 16;

// What the history's memory holds beside the text of its strings: a step's place in its deque,
// and a string's header, its terminating null, the allocator's own bookkeeping and the string's
// entry among those held.
constexpr qsizetype StepBytes = 64;
constexpr qsizetype StringOverheadBytes = 64;

// A string's buffer, known by where its room starts; none for a string without a buffer of its
// own, as a literal.
const QChar *bufferOf(const QString &text)
{
    // Counted back from the first character over the free space in front of it, so the key is the
    // start of the allocation, wherever in it the text begins.
    const QString::DataPointer &data = text.data_ptr();
    return data.constAllocatedCapacity() > 0 ? text.constData() - data.freeSpaceAtBegin() : nullptr;
}

// Counts the whole capacity, not the length: room for 100 characters costs 64 + 200 = 264 bytes.
qsizetype bufferBytes(const QString &text)
{
    return StringOverheadBytes +
           text.data_ptr().constAllocatedCapacity() * qsizetype(sizeof(QChar));
}

} // namespace

QString EditBuffer::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

// The steps, the held strings and the byte count describe one another, so they are always reset
// together.
void EditBuffer::setText(const QString &text)
{
    m_text = PieceText(text);
    m_cursor = m_anchor = text.size();
    m_history.clear();
    m_undoState = 0;
    m_heldStrings.clear();
    m_historyBytes = 0;
    m_separate = false;
}

// Leaves m_separate alone, which is what lets the current run go on.
void EditBuffer::setSelection(qsizetype anchor, qsizetype cursor)
{
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_cursor = std::clamp<qsizetype>(cursor, 0, m_text.size());
}

void EditBuffer::moveCursor(qsizetype position, bool select)
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    // Compared after clamping, so a move beyond the end by a cursor already there does not end the
    // run.
    if (position != m_cursor) {
        separate();
    }
    m_cursor = position;
    if (!select) {
        m_anchor = position;
    }
}

// Typing over a selection makes two steps with no separator between them, as recording the removal
// has already cleared m_separate; undo therefore takes both back at once. An empty text still
// removes the selection.
TextChanges EditBuffer::insert(const QString &text)
{
    TextChanges changes = removeSelection();
    if (!text.isEmpty()) {
        changes.push_back(apply(m_cursor, 0, text));
        record({Kind::Insert, m_cursor, text}, {m_cursor + 1, m_cursor + 1});
        m_cursor = m_anchor = m_cursor + text.size();
    }
    return changes;
}

TextChanges EditBuffer::backspace()
{
    if (hasSelection()) {
        return removeSelection();
    }
    if (m_cursor == 0) {
        return {};
    }
    // A character outside the basic plane takes two units. Removing just the low one would leave
    // half a character in the text.
    const bool pair = m_cursor >= 2 && m_text.at(m_cursor - 1).isLowSurrogate() &&
                      m_text.at(m_cursor - 2).isHighSurrogate();
    const qsizetype start = m_cursor - (pair ? 2 : 1);
    TextChange change = apply(start, m_cursor - start, QString());
    record({Kind::Remove, start, change.removed}, {m_cursor - 1, m_cursor - 1});
    m_cursor = m_anchor = start;
    return {std::move(change)};
}

TextChanges EditBuffer::deleteForward(qsizetype end)
{
    if (hasSelection()) {
        return removeSelection();
    }
    // An end before the cursor becomes the cursor itself, and nothing is removed or recorded.
    end = std::clamp<qsizetype>(end, m_cursor, m_text.size());
    if (end == m_cursor) {
        return {};
    }
    TextChange change = apply(m_cursor, end - m_cursor, QString());
    record({Kind::Delete, m_cursor, change.removed}, {m_cursor, m_cursor});
    return {std::move(change)};
}

TextChanges EditBuffer::removeSelection()
{
    if (!hasSelection()) {
        return {};
    }
    separate();
    const qsizetype start = selectionStart();
    TextChange change = apply(start, selectionEnd() - start, QString());
    // Recorded while cursor and anchor still mark the selection, so that undo can select it again
    // in the same direction.
    record({Kind::RemoveSelection, start, change.removed, m_cursor, m_anchor},
           {m_cursor, m_anchor});
    m_cursor = m_anchor = start;
    return {std::move(change)};
}

// The one place where edits, undo and redo change the text. The removed part is read before it is
// replaced; cursor and history are left to the caller.
TextChange EditBuffer::apply(qsizetype position, qsizetype removedLength, const QString &inserted)
{
    TextChange change{position, m_text.mid(position, removedLength), inserted};
    m_text.replace(position, removedLength, inserted);
    return change;
}

// Redo steps go first, so that the back of the history is the last step done. A pending separation
// then adds a separator, which also keeps extendsLast from joining the new step to the old run.
// None is added at the start of the history or after another one.
void EditBuffer::record(Command command, Caret separatedAt)
{
    eraseRedo();
    if (m_separate && m_undoState > 0 && m_history.back().kind != Kind::Separator) {
        m_history.push_back(
            {Kind::Separator, 0, QString(), separatedAt.cursor, separatedAt.anchor});
        hold(m_history.back());
    }
    m_separate = false;
    if (!extendsLast(command)) {
        // Counted before the move, which empties the command's text; the buffer, and with it the
        // key, passes on to the stored step.
        hold(command);
        m_history.push_back(std::move(command));
    }
    m_undoState = m_history.size();
    keepHistoryWithinBudget();
}

// Typing, Backspace and Delete grow the last step of their kind where they meet it.
bool EditBuffer::extendsLast(const Command &command)
{
    if (m_history.empty() || m_history.back().kind != command.kind ||
        m_history.back().text.size() + command.text.size() > LongestGrowingRun) {
        return false;
    }
    Command &last = m_history.back();
    // Backspace works leftwards: after removing "c" at 2, removing "b" at 1 fits because 1 + 1 =
    // 2, and the step becomes "bc" at 1.
    const bool before =
        command.kind == Kind::Remove && command.position + command.text.size() == last.position;
    // Typing continues at the end of its run: "ab" at 3 is followed by an insertion at 5. Delete
    // stays in place, so its position repeats.
    const bool after =
        (command.kind == Kind::Insert && last.position + last.text.size() == command.position) ||
        (command.kind == Kind::Delete && command.position == last.position);
    if (!before && !after) {
        return false;
    }
    // The step is taken out of the count and put back after growing, because growing may move its
    // text to another buffer or change the capacity that was counted.
    release(last);
    if (before) {
        last.text.prepend(command.text);
        last.position = command.position;
    } else {
        last.text += command.text;
    }
    hold(last);
    return true;
}

// A buffer shared by several steps is paid for once: two steps sharing room for 100 characters
// cost 2 * 64 + 264 = 392 bytes. A text without a buffer costs its step alone.
void EditBuffer::hold(const Command &command)
{
    static_assert(sizeof(Command) <= StepBytes);
    m_historyBytes += StepBytes;
    if (const QChar *buffer = bufferOf(command.text); buffer && m_heldStrings[buffer]++ == 0) {
        m_historyBytes += bufferBytes(command.text);
    }
}

// The command must still hold the buffer it had in hold, since the entry is looked up by that
// address and assumed to be there.
void EditBuffer::release(const Command &command)
{
    m_historyBytes -= StepBytes;
    const QChar *buffer = bufferOf(command.text);
    if (!buffer) {
        return;
    }
    const auto held = m_heldStrings.find(buffer);
    if (--held->second == 0) {
        m_heldStrings.erase(held);
        m_historyBytes -= bufferBytes(command.text);
    }
}

void EditBuffer::eraseRedo()
{
    for (std::size_t index = m_undoState; index < m_history.size(); ++index) {
        release(m_history[index]);
    }
    m_history.erase(m_history.begin() + qsizetype(m_undoState), m_history.end());
}

// The oldest steps go first; a step larger than the whole budget goes at once.
void EditBuffer::keepHistoryWithinBudget()
{
    // A separator left at the front goes too, as no step remains before it to be kept apart.
    while (!m_history.empty() &&
           (m_historyBytes > m_historyBudget || m_history.front().kind == Kind::Separator)) {
        release(m_history.front());
        m_history.pop_front();
        // All steps are done when record calls this, so the index equals the size and has to
        // shrink with it.
        m_undoState = std::min(m_undoState, m_history.size());
    }
}

// Goes back over steps until one boundary is reached, and skips the separator that an earlier undo
// stopped at.
TextChanges EditBuffer::undo()
{
    if (!canUndo()) {
        return {};
    }
    m_anchor = m_cursor;
    TextChanges changes;
    while (m_undoState > 0) {
        const Command &command = m_history[--m_undoState];
        if (command.kind == Kind::Separator) {
            continue;
        }
        changes.push_back(undoOne(command));
        if (m_undoState == 0) {
            break;
        }
        const Kind next = m_history[m_undoState - 1].kind;
        // Stops at a separator or where one plain kind meets another, as a Backspace after typing.
        // Equal kinds go together, which rejoins a run split for its length, and so does an
        // insertion with the selection removal before it.
        if (next != command.kind && isPlainOrSeparator(next) &&
            (isPlainOrSeparator(command.kind) || next == Kind::Separator)) {
            break;
        }
    }
    return changes;
}

// Mirrors undo, but passes over a separator at the end of a group and stops behind it. That puts
// the cursor and anchor where they were noted before the next step.
TextChanges EditBuffer::redo()
{
    if (!canRedo()) {
        return {};
    }
    m_anchor = m_cursor;
    TextChanges changes;
    while (m_undoState < m_history.size()) {
        const Command &command = m_history[m_undoState++];
        if (command.kind == Kind::Separator) {
            // The noted cursor may lie one unit past the edit position, so it is kept within the
            // text.
            m_cursor = std::min(command.cursor, m_text.size());
            m_anchor = std::min(command.anchor, m_text.size());
        } else {
            changes.push_back(redoOne(command));
        }
        if (m_undoState == m_history.size()) {
            break;
        }
        const Kind next = m_history[m_undoState].kind;
        // A selection removal is not a plain kind, so redo runs on from it into the text typed
        // over it.
        if (next != command.kind && isPlainOrSeparator(command.kind) && next != Kind::Separator &&
            (isPlainOrSeparator(next) || command.kind == Kind::Separator)) {
            break;
        }
    }
    return changes;
}

// An insertion is undone by removing as many units as it put in; the other kinds put their text
// back. The cursor ends behind the text for Backspace and before it for Delete, where each began.
TextChange EditBuffer::undoOne(const Command &command)
{
    if (command.kind == Kind::Insert) {
        TextChange change = apply(command.position, command.text.size(), QString());
        m_cursor = m_anchor = command.position;
        return change;
    }
    TextChange change = apply(command.position, 0, command.text);
    switch (command.kind) {
    case Kind::Remove:
        m_cursor = m_anchor = command.position + command.text.size();
        break;
    case Kind::RemoveSelection:
        m_cursor = command.cursor;
        m_anchor = command.anchor;
        break;
    default:
        m_cursor = m_anchor = command.position;
        break;
    }
    return change;
}

TextChange EditBuffer::redoOne(const Command &command)
{
    if (command.kind == Kind::Insert) {
        m_cursor = m_anchor = command.position + command.text.size();
        return apply(command.position, 0, command.text);
    }
    // All removals leave the cursor at the same place, so they need no cases of their own here.
    m_cursor = m_anchor = command.position;
    return apply(command.position, command.text.size(), QString());
}
