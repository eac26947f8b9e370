// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/edit/piecetext.h"

#include <QString>

#include <deque>
#include <unordered_map>
#include <vector>

// One change of the text: what was removed at the position and what took its place.
struct TextChange
{
    qsizetype position = 0;
    QString removed;
    QString inserted;
};
using TextChanges = std::vector<TextChange>;

// Where the cursor and the other end of the selection are; the same where nothing is selected.
struct Caret
{
    qsizetype cursor = 0;
    qsizetype anchor = 0;
};

// The text of a one-line edit box with its cursor, its selection (from the anchor to the cursor)
// and its undo history, apart from any drawing. The edits are those of QLineEdit
// and so are the steps that undo takes back: typed text, removals by Backspace and by Delete each
// make a run until the cursor is moved or the kind of edit changes, and text typed over a
// selection goes with the removal of the selection. Each run keeps its text as one string,
// shared with the text where it can be, and the whole history stays within a fixed budget of the
// memory it keeps alive.
class EditBuffer
{
  public:
    // Generous for any normal work, bounded for any text.
    static constexpr qsizetype DefaultHistoryBudget = qsizetype(256) << 20;

    explicit EditBuffer(qsizetype historyBudget = DefaultHistoryBudget)
        : m_historyBudget(historyBudget)
    {
    }

    const PieceText &text() const { return m_text; }
    qsizetype cursor() const { return m_cursor; }
    qsizetype anchor() const { return m_anchor; }
    Caret caret() const { return {m_cursor, m_anchor}; }
    qsizetype selectionStart() const { return std::min(m_cursor, m_anchor); }
    qsizetype selectionEnd() const { return std::max(m_cursor, m_anchor); }
    bool hasSelection() const { return m_cursor != m_anchor; }
    QString selectedText() const;

    // A new text, with no history; the cursor at its end.
    void setText(const QString &text);
    // Selects from the anchor to the cursor without ending the current run of edits.
    void setSelection(qsizetype anchor, qsizetype cursor);
    // Moves the cursor; with select the other end of the selection stays. A move ends the run.
    void moveCursor(qsizetype position, bool select);
    // The next edit starts a new undo step.
    void separate() { m_separate = true; }

    // Each returns the changes it made, in order.
    TextChanges insert(const QString &text);
    // Removes the selection, else the code point before the cursor.
    TextChanges backspace();
    // Removes the selection, else the text from the cursor to the position after it.
    TextChanges deleteForward(qsizetype end);
    TextChanges removeSelection();

    bool canUndo() const { return m_undoState > 0; }
    bool canRedo() const { return m_undoState < m_history.size(); }
    TextChanges undo();
    TextChanges redo();
    // The bytes the history keeps alive: each step's place in it, and each string that any step
    // holds, once and whole, room beyond its text included.
    qsizetype historyBytes() const { return m_historyBytes; }

  private:
    // In the order of QLineEdit, whose undo rules compare them.
    enum class Kind { Separator, Insert, Remove, Delete, RemoveSelection };
    struct Command
    {
        Kind kind = Kind::Separator;
        qsizetype position = 0;
        QString text;
        // Where the cursor and the anchor were: before a separated step, or before the selection
        // was removed.
        qsizetype cursor = 0;
        qsizetype anchor = 0;
    };
    static bool isPlainOrSeparator(Kind kind) { return kind < Kind::RemoveSelection; }
    TextChange apply(qsizetype position, qsizetype removedLength, const QString &inserted);
    // A step that follows a separation first records where the cursor and the anchor were;
    // QLineEdit takes the cursor as its edit has already moved it by one unit.
    void record(Command command, Caret separatedAt);
    bool extendsLast(const Command &command);
    void hold(const Command &command);
    void release(const Command &command);
    void eraseRedo();
    void keepHistoryWithinBudget();
    TextChange undoOne(const Command &command);
    TextChange redoOne(const Command &command);

    PieceText m_text;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    std::deque<Command> m_history;
    // The commands before this index are done; those from it on can be redone.
    std::size_t m_undoState = 0;
    // Each string buffer the history holds, by the number of steps that hold it.
    std::unordered_map<const QChar *, qsizetype> m_heldStrings;
    qsizetype m_historyBytes = 0;
    qsizetype m_historyBudget;
    bool m_separate = false;
};
