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

Kind KindOf(char32_t c)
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

bool IsSurrogatePair(const QString &text, qsizetype first)
{
    return first + 1 < text.size() && text.at(first).isHighSurrogate() &&
           text.at(first + 1).isLowSurrogate();
}

qsizetype CodePointLength(const QString &text, qsizetype position)
{
    return IsSurrogatePair(text, position) ? 2 : 1;
}

char32_t CodePointAt(const QString &text, qsizetype position)
{
    if (IsSurrogatePair(text, position)) {
        return QChar::surrogateToUcs4(text.at(position), text.at(position + 1));
    }
    return text.at(position).unicode();
}

Kind KindAt(const QString &text, qsizetype position)
{
    return KindOf(CodePointAt(text, position));
}

Kind KindBefore(const QString &text, qsizetype position)
{
    return KindAt(text, TextBoundaries::PreviousCodePoint(text, position));
}

qsizetype SkipForward(const QString &text, qsizetype position, Kind kind)
{
    while (position < text.size() && KindAt(text, position) == kind) {
        position += CodePointLength(text, position);
    }
    return position;
}

qsizetype SkipBackward(const QString &text, qsizetype position, Kind kind)
{
    while (position > 0 && KindBefore(text, position) == kind) {
        position = TextBoundaries::PreviousCodePoint(text, position);
    }
    return position;
}

QTextBoundaryFinder CharactersIn(const QString &text, qsizetype from, qsizetype to)
{
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
}

} // namespace

qsizetype TextBoundaries::NextCharacter(const QString &text, qsizetype position)
{
    if (position >= text.size()) {
        return text.size();
    }
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype end = std::min(text.size(), position + window);
        QTextBoundaryFinder characters = CharactersIn(text, position, end);
        const qsizetype next = characters.toNextBoundary();
        if (end == text.size() || (next > 0 && position + next < end)) {
            return position + next;
        }
    }
}

qsizetype TextBoundaries::PreviousCharacter(const QString &text, qsizetype position)
{
    if (position <= 0) {
        return 0;
    }
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype start = std::max<qsizetype>(0, position - window);
        QTextBoundaryFinder characters = CharactersIn(text, start, position);
        characters.toEnd();
        const qsizetype previous = characters.toPreviousBoundary();
        if (start == 0 || previous > 0) {
            return start + previous;
        }
    }
}

bool TextBoundaries::IsCharacterBoundary(const QString &text, qsizetype position)
{
    if (position <= 0 || position >= text.size()) {
        return true;
    }
    const qsizetype start = std::max<qsizetype>(0, position - FirstWindow);
    QTextBoundaryFinder characters =
        CharactersIn(text, start, std::min(text.size(), position + FirstWindow));
    characters.setPosition(position - start);
    return characters.isAtBoundary();
}

qsizetype TextBoundaries::CharacterStartAt(const QString &text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    return IsCharacterBoundary(text, position) ? position : PreviousCharacter(text, position);
}

qsizetype TextBoundaries::CharacterEndAt(const QString &text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    return IsCharacterBoundary(text, position)
               ? position
               : NextCharacter(text, PreviousCharacter(text, position));
}

qsizetype TextBoundaries::PreviousCodePoint(const QString &text, qsizetype position)
{
    if (position <= 0) {
        return 0;
    }
    return position >= 2 && IsSurrogatePair(text, position - 2) ? position - 2 : position - 1;
}

qsizetype TextBoundaries::NextWord(const QString &text, qsizetype position)
{
    if (position >= text.size()) {
        return text.size();
    }
    switch (KindAt(text, position)) {
    case Kind::Word:
        position = SkipForward(text, position, Kind::Word);
        break;
    case Kind::Other:
        position = NextCharacter(text, position);
        break;
    case Kind::Blank:
        break;
    }
    return CharacterEndAt(text, SkipForward(text, position, Kind::Blank));
}

qsizetype TextBoundaries::PreviousWord(const QString &text, qsizetype position)
{
    position = SkipBackward(text, position, Kind::Blank);
    if (position == 0) {
        return 0;
    }
    if (KindBefore(text, position) == Kind::Word) {
        return CharacterStartAt(text, SkipBackward(text, position, Kind::Word));
    }
    return PreviousCharacter(text, position);
}

std::pair<qsizetype, qsizetype> TextBoundaries::WordAt(const QString &text, qsizetype position)
{
    if (text.isEmpty()) {
        return {0, 0};
    }
    position = CharacterStartAt(text, std::min(position, text.size() - 1));
    const Kind kind = KindAt(text, position);
    if (kind == Kind::Other) {
        return {position, NextCharacter(text, position)};
    }
    return {CharacterStartAt(text, SkipBackward(text, position, kind)),
            CharacterEndAt(text, SkipForward(text, position, kind))};
}
