// SPDX-License-Identifier: MIT
#include "ui/controls/editbuffer.h"

#include <algorithm>
#include <utility>

namespace {

// The history may always hold this much, however short the text.
constexpr qsizetype MinimumHistoryUnits = qsizetype(1) << 20;

// Counts both strings in UTF-16 units, since a step keeps both: undo needs the removed one, redo
// the inserted one.
qsizetype unitsOf(const TextChange &change)
{
    return change.removed.size() + change.inserted.size();
}

} // namespace

QString EditBuffer::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

// The history goes too, because its positions refer to the old text.
void EditBuffer::setText(const QString &text)
{
    m_text = text;
    m_cursor = m_anchor = text.size();
    m_undo.clear();
    m_redo.clear();
    m_historyUnits = 0;
    m_typing = false;
}

void EditBuffer::setSelection(qsizetype anchor, qsizetype cursor)
{
    // Ends the typing run, so letters typed after a cursor move become an undo step of their own,
    // even at the same place.
    m_typing = false;
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_cursor = std::clamp<qsizetype>(cursor, 0, m_text.size());
}

void EditBuffer::moveCursor(qsizetype position, bool select)
{
    setSelection(select ? m_anchor : position, position);
}

TextChange EditBuffer::replaceSelection(const QString &text, Typing typing)
{
    return replace(selectionStart(), selectionEnd(), text, typing);
}

TextChange EditBuffer::replace(qsizetype start, qsizetype end, const QString &text, Typing typing)
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    // The lower bound is the clamped start, so a reversed range such as 5 to 3 becomes an
    // insertion at 5.
    end = std::clamp<qsizetype>(end, start, m_text.size());
    // Built before apply(), while the text, cursor and anchor are still those that undo() must
    // bring back.
    Step step{
        {start, m_text.mid(start, end - start), text}, m_cursor, m_anchor, typing == Typing::Yes};
    apply(start, end - start, text);
    m_cursor = m_anchor = start + text.size();
    record(step);
    return step.change;
}

// A change of the whole text takes the new string as it is: no copy of either.
void EditBuffer::apply(qsizetype position, qsizetype removedLength, const QString &inserted)
{
    if (position == 0 && removedLength == m_text.size()) {
        m_text = inserted;
    } else {
        m_text.replace(position, removedLength, inserted);
    }
}

void EditBuffer::record(Step step)
{
    // The undone steps hold positions in a text that this change has just replaced.
    m_redo.clear();
    // Typing "a" at 4 and then "b" at 5 makes one step, as 4 + 1 = 5. Typing over a selection
    // removes text, so it can begin a run but not continue one.
    const bool continuesTyping =
        step.typed && m_typing && !m_undo.empty() && m_undo.back().typed &&
        step.change.removed.isEmpty() &&
        m_undo.back().change.position + m_undo.back().change.inserted.size() ==
            step.change.position;
    m_typing = step.typed;
    m_historyUnits += unitsOf(step.change);
    if (continuesTyping) {
        m_undo.back().change.inserted += step.change.inserted;
    } else {
        m_undo.push_back(std::move(step));
    }
    keepHistoryWithinBudget();
}

void EditBuffer::keepHistoryWithinBudget()
{
    // A text of up to 524288 units gets the minimum; beyond that the budget is twice its length.
    // The newest step stays even when it alone exceeds this.
    const qsizetype budget = std::max(MinimumHistoryUnits, 2 * m_text.size());
    while (m_historyUnits > budget && m_undo.size() > 1) {
        m_historyUnits -= unitsOf(m_undo.front().change);
        m_undo.pop_front();
    }
}

std::optional<TextChange> EditBuffer::undo()
{
    if (m_undo.empty()) {
        return std::nullopt;
    }
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    const TextChange &change = step.change;
    // The count covers m_undo only; redo() adds the units back.
    m_historyUnits -= unitsOf(change);
    apply(change.position, change.inserted.size(), change.removed);
    m_cursor = step.cursorBefore;
    m_anchor = step.anchorBefore;
    m_typing = false;
    // Removed and inserted swap places, telling the caller what undoing did to the text. It is
    // built before the move below empties the step that change refers to.
    TextChange undone{change.position, change.inserted, change.removed};
    m_redo.push_back(std::move(step));
    return undone;
}

std::optional<TextChange> EditBuffer::redo()
{
    if (m_redo.empty()) {
        return std::nullopt;
    }
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    const TextChange &change = step.change;
    m_historyUnits += unitsOf(change);
    apply(change.position, change.removed.size(), change.inserted);
    // Where replace() left the cursor, with nothing selected.
    m_cursor = m_anchor = change.position + change.inserted.size();
    m_typing = false;
    TextChange redone = change;
    m_undo.push_back(std::move(step));
    return redone;
}
