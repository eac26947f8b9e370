// SPDX-License-Identifier: MIT
#include "ui/controls/textboundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>

namespace {

// Enough for any character met in practice; a longer one (a letter under a pile of marks)
// makes the window grow.
constexpr qsizetype FirstWindow = 64;

enum class Kind { Word, Blank, Other };

constexpr std::array<Kind, 128> AsciiKinds = [] {
    std::array<Kind, 128> kinds{};
    for (char32_t c = 0; c < kinds.size(); ++c) {
        const bool word =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool blank = c == ' ' || (c >= '\t' && c <= '\r');
        kinds[c] = word ? Kind::Word : blank ? Kind::Blank : Kind::Other;
    }
    return kinds;
}();

Kind kindOf(char32_t c)
{
    if (c < AsciiKinds.size()) {
        return AsciiKinds[c];
    }
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Punctuation_Connector:
        return Kind::Word;
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return Kind::Blank;
    default:
        return QChar::isSpace(c) ? Kind::Blank : Kind::Other;
    }
}

bool isSurrogatePair(const QString &text, qsizetype first)
{
    return first + 1 < text.size() && text.at(first).isHighSurrogate() &&
           text.at(first + 1).isLowSurrogate();
}

qsizetype codePointLength(const QString &text, qsizetype position)
{
    return isSurrogatePair(text, position) ? 2 : 1;
}

char32_t codePointAt(const QString &text, qsizetype position)
{
    if (isSurrogatePair(text, position)) {
        return QChar::surrogateToUcs4(text.at(position), text.at(position + 1));
    }
    return text.at(position).unicode();
}

Kind kindAt(const QString &text, qsizetype position)
{
    return kindOf(codePointAt(text, position));
}

Kind kindBefore(const QString &text, qsizetype position)
{
    return kindAt(text, TextBoundaries::previousCodePoint(text, position));
}

qsizetype skipForward(const QString &text, qsizetype position, Kind kind)
{
    while (position < text.size() && kindAt(text, position) == kind) {
        position += codePointLength(text, position);
    }
    return position;
}

qsizetype skipBackward(const QString &text, qsizetype position, Kind kind)
{
    while (position > 0 && kindBefore(text, position) == kind) {
        position = TextBoundaries::previousCodePoint(text, position);
    }
    return position;
}

QTextBoundaryFinder charactersIn(const QString &text, qsizetype from, qsizetype to)
{
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
}

} // namespace

qsizetype TextBoundaries::nextCharacter(const QString &text, qsizetype position)
{
    if (position >= text.size()) {
        return text.size();
    }
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype end = std::min(text.size(), position + window);
        QTextBoundaryFinder characters = charactersIn(text, position, end);
        const qsizetype next = characters.toNextBoundary();
        if (end == text.size() || (next > 0 && position + next < end)) {
            return position + next;
        }
    }
}

qsizetype TextBoundaries::previousCharacter(const QString &text, qsizetype position)
{
    if (position <= 0) {
        return 0;
    }
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype start = std::max<qsizetype>(0, position - window);
        QTextBoundaryFinder characters = charactersIn(text, start, position);
        characters.toEnd();
        const qsizetype previous = characters.toPreviousBoundary();
        if (start == 0 || previous > 0) {
            return start + previous;
        }
    }
}

bool TextBoundaries::isCharacterBoundary(const QString &text, qsizetype position)
{
    if (position <= 0 || position >= text.size()) {
        return true;
    }
    const qsizetype start = std::max<qsizetype>(0, position - FirstWindow);
    QTextBoundaryFinder characters =
        charactersIn(text, start, std::min(text.size(), position + FirstWindow));
    characters.setPosition(position - start);
    return characters.isAtBoundary();
}

qsizetype TextBoundaries::characterStartAt(const QString &text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    return isCharacterBoundary(text, position) ? position : previousCharacter(text, position);
}

qsizetype TextBoundaries::characterEndAt(const QString &text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    return isCharacterBoundary(text, position)
               ? position
               : nextCharacter(text, previousCharacter(text, position));
}

qsizetype TextBoundaries::previousCodePoint(const QString &text, qsizetype position)
{
    if (position <= 0) {
        return 0;
    }
    return position >= 2 && isSurrogatePair(text, position - 2) ? position - 2 : position - 1;
}

qsizetype TextBoundaries::nextWord(const QString &text, qsizetype position)
{
    if (position >= text.size()) {
        return text.size();
    }
    switch (kindAt(text, position)) {
    case Kind::Word:
        position = skipForward(text, position, Kind::Word);
        break;
    case Kind::Other:
        position = nextCharacter(text, position);
        break;
    case Kind::Blank:
        break;
    }
    return characterEndAt(text, skipForward(text, position, Kind::Blank));
}

qsizetype TextBoundaries::previousWord(const QString &text, qsizetype position)
{
    position = skipBackward(text, position, Kind::Blank);
    if (position == 0) {
        return 0;
    }
    if (kindBefore(text, position) == Kind::Word) {
        return characterStartAt(text, skipBackward(text, position, Kind::Word));
    }
    return previousCharacter(text, position);
}

std::pair<qsizetype, qsizetype> TextBoundaries::wordAt(const QString &text, qsizetype position)
{
    if (text.isEmpty()) {
        return {0, 0};
    }
    position = characterStartAt(text, std::min(position, text.size() - 1));
    const Kind kind = kindAt(text, position);
    if (kind == Kind::Other) {
        return {position, nextCharacter(text, position)};
    }
    return {characterStartAt(text, skipBackward(text, position, kind)),
            characterEndAt(text, skipForward(text, position, kind))};
}
