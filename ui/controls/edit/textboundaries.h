// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <utility>

class PieceText;

// Where the cursor of a one-line edit box may stop and move to, by the rules of QLineEdit.
// Each answer reads only a stretch of the text around the position, growing it while
// the answer lies beyond, up to a limit: a character or a word longer than that (a letter under a
// pile of half a million marks, fifty megabytes of digits) is crossed in steps of the limit, so
// that a key costs little in any text. Positions count UTF-16 units and never split a surrogate
// pair.
namespace TextBoundaries {

// The text as a line edit lays it out: controls and line breaks become blanks.
QString displayText(QString text);

// The next and previous boundary of a character as the user sees it (a letter with its marks, a
// surrogate pair, a flag).
qsizetype nextCharacter(const PieceText &text, qsizetype position);
qsizetype previousCharacter(const PieceText &text, qsizetype position);
// The position itself if it is a boundary, else the boundary before it, or the start of the code
// point there if the character began more than reach units before.
qsizetype characterStartAt(const PieceText &text, qsizetype position, qsizetype reach);

// Where Ctrl+Right and Ctrl+Left go: over a word or a run of punctuation, and the blanks after it.
qsizetype nextWord(const PieceText &text, qsizetype position);
qsizetype previousWord(const PieceText &text, qsizetype position);
// What a double click at the cursor position selects: the word, run of punctuation or blanks
// there, without the blanks that follow it.
std::pair<qsizetype, qsizetype> wordAt(const PieceText &text, qsizetype position);

} // namespace TextBoundaries
