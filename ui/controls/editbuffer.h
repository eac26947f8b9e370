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
    qsizetype cursor() const { return m_cursor; }
    qsizetype anchor() const { return m_anchor; }
    qsizetype selectionStart() const { return std::min(m_cursor, m_anchor); }
    qsizetype selectionEnd() const { return std::max(m_cursor, m_anchor); }
    bool hasSelection() const { return m_cursor != m_anchor; }
    QString selectedText() const;

    // A new text, with no history; the cursor at its end.
    void setText(const QString &text);
    void setSelection(qsizetype anchor, qsizetype cursor);
    // Moves the cursor; with select the anchor stays, so the selection grows or shrinks.
    void moveCursor(qsizetype position, bool select);
    void selectAll() { setSelection(0, m_text.size()); }

    enum class Typing { No, Yes };
    // The selection (or nothing, at the cursor) replaced by the text, the cursor after it.
    // Typed characters in a row make one undo step.
    TextChange replaceSelection(const QString &text, Typing typing = Typing::No);
    TextChange replace(qsizetype start, qsizetype end, const QString &text,
                       Typing typing = Typing::No);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    std::optional<TextChange> undo();
    std::optional<TextChange> redo();
    // Ends the current run of typing: the next typed character starts a new undo step.
    void separate() { m_typing = false; }

  private:
    struct Step
    {
        TextChange change;
        qsizetype cursorBefore = 0;
        qsizetype anchorBefore = 0;
        bool typed = false;
    };

    void apply(qsizetype position, qsizetype removedLength, const QString &inserted);
    void record(Step step);
    void keepHistoryWithinBudget();

    QString m_text;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    qsizetype m_historyUnits = 0;
    bool m_typing = false;
};
