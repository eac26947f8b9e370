// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <deque>
#include <optional>

// One change of the text: what was removed at the position and what took its place.
struct TextChange
{
    qsizetype position = 0;
    QString removed;
    QString inserted;
};

// The text of a one-line edit box with its cursor, its selection (from the anchor to the
// cursor) and its undo history, apart from any drawing. Each undo step keeps the removed and
// the inserted text as whole strings, shared with the text where they can be: a paste of fifty
// megabytes over the whole text costs no copy, and the history keeps at most about twice the
// text's size.
class EditBuffer
{
  public:
    const QString &Text() const { return m_text; }
    qsizetype Cursor() const { return m_cursor; }
    qsizetype Anchor() const { return m_anchor; }
    qsizetype SelectionStart() const { return std::min(m_cursor, m_anchor); }
    qsizetype SelectionEnd() const { return std::max(m_cursor, m_anchor); }
    bool HasSelection() const { return m_cursor != m_anchor; }
    QString SelectedText() const;

    // A new text, with no history; the cursor at its end.
    void SetText(const QString &text);
    void SetSelection(qsizetype anchor, qsizetype cursor);
    // Moves the cursor; with select the anchor stays, so the selection grows or shrinks.
    void MoveCursor(qsizetype position, bool select);
    void SelectAll() { SetSelection(0, m_text.size()); }

    enum class Typing { No, Yes };
    // The selection (or nothing, at the cursor) replaced by the text, the cursor after it.
    // Typed characters in a row make one undo step.
    TextChange ReplaceSelection(const QString &text, Typing typing = Typing::No);
    TextChange Replace(qsizetype start, qsizetype end, const QString &text,
                       Typing typing = Typing::No);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::optional<TextChange> Undo();
    std::optional<TextChange> Redo();
    // Ends the current run of typing: the next typed character starts a new undo step.
    void Separate() { m_typing = false; }

  private:
    struct Step
    {
        TextChange change;
        qsizetype cursorBefore = 0;
        qsizetype anchorBefore = 0;
        bool typed = false;
    };

    void Apply(qsizetype position, qsizetype removedLength, const QString &inserted);
    void Record(Step step);
    void KeepHistoryWithinBudget();

    QString m_text;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    qsizetype m_historyUnits = 0;
    bool m_typing = false;
};
