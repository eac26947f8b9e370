// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <utility>

// Where the cursor of a one-line edit box may stop and move to. Each answer looks only at the
// text near the position, never at the whole text: a key costs the same in a text of fifty
// megabytes as in one of ten characters. Positions count UTF-16 units.
namespace TextBoundaries {

// The next and previous boundary of a character as the user sees it (a letter with its
// marks, a surrogate pair, a flag).
qsizetype nextCharacter(const QString &text, qsizetype position);
qsizetype previousCharacter(const QString &text, qsizetype position);
bool isCharacterBoundary(const QString &text, qsizetype position);
// The position itself if it is a boundary, else the boundary before it.
qsizetype characterStartAt(const QString &text, qsizetype position);
// The position itself if it is a boundary, else the boundary after it.
qsizetype characterEndAt(const QString &text, qsizetype position);
// The start of one code point before the position: what Backspace removes.
qsizetype previousCodePoint(const QString &text, qsizetype position);

// The start of the next word (the rest of this word and the blanks after it skipped) and
// the start of this or the previous word.
qsizetype nextWord(const QString &text, qsizetype position);
qsizetype previousWord(const QString &text, qsizetype position);
// The word, run of blanks or single other character at the position, for a double click.
std::pair<qsizetype, qsizetype> wordAt(const QString &text, qsizetype position);

} // namespace TextBoundaries
