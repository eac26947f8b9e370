// SPDX-License-Identifier: MIT
#include "ui/controls/textboundaries.h"

#include "ui/controls/piecetext.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace {

// The first stretch read; each next one is four times as long.
constexpr qsizetype FirstWindow = 256;
// Where characters end depends on what comes before them (pairs of flag letters, emoji
// sequences): a boundary is taken from a stretch that holds this much before it.
constexpr qsizetype Context = 64;
// No character and no word move goes further than this in one step.
constexpr qsizetype Reach = qsizetype(1) << 16;

// The position, moved back to the start of a surrogate pair it would split.
qsizetype codePointStartAt(const PieceText &text, qsizetype position)
{
    const bool splitsPair = position > 0 && position < text.size() &&
                            text.at(position).isLowSurrogate() &&
                            text.at(position - 1).isHighSurrogate();
    return splitsPair ? position - 1 : position;
}

// Characters as the line edit lays them out: a mark after a line break belongs to the blank
// that stands for it.
QTextBoundaryFinder charactersIn(const QString &stretch)
{
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, TextBoundaries::displayText(stretch));
}

// The line edit's own text layout, over the stretch as it is shown, answers for words.
QTextLayout layoutOf(const PieceText &text, qsizetype from, qsizetype to)
{
    return QTextLayout(TextBoundaries::displayText(text.mid(from, to - from)));
}

} // namespace

QString TextBoundaries::displayText(QString text)
{
    for (QChar &c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return text;
}

qsizetype TextBoundaries::nextCharacter(const PieceText &text, qsizetype position)
{
    if (position >= text.size()) {
        return text.size();
    }
    const qsizetype start = std::max<qsizetype>(0, position - Context);
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype end = std::min(text.size(), position + window);
        QTextBoundaryFinder characters = charactersIn(text.mid(start, end - start));
        characters.setPosition(position - start);
        const qsizetype next = start + characters.toNextBoundary();
        if (end == text.size() || next < end) {
            return next;
        }
        if (window >= Reach) {
            return codePointStartAt(text, end);
        }
    }
}

qsizetype TextBoundaries::previousCharacter(const PieceText &text, qsizetype position)
{
    if (position <= 0) {
        return 0;
    }
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype start = std::max<qsizetype>(0, position - window);
        QTextBoundaryFinder characters = charactersIn(text.mid(start, position - start));
        characters.toEnd();
        const qsizetype previous = start + characters.toPreviousBoundary();
        if (start == 0 || previous >= start + Context) {
            return previous;
        }
        if (window >= Reach) {
            return codePointStartAt(text, start);
        }
    }
}

bool TextBoundaries::isCharacterBoundary(const PieceText &text, qsizetype position)
{
    if (position <= 0 || position >= text.size()) {
        return true;
    }
    const qsizetype start = std::max<qsizetype>(0, position - Context);
    QTextBoundaryFinder characters =
        charactersIn(text.mid(start, std::min(text.size(), position + Context) - start));
    characters.setPosition(position - start);
    return characters.isAtBoundary();
}

qsizetype TextBoundaries::characterStartAt(const PieceText &text, qsizetype position,
                                           qsizetype reach)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    if (isCharacterBoundary(text, position)) {
        return position;
    }
    const qsizetype start = std::max<qsizetype>(0, position - reach);
    QTextBoundaryFinder characters = charactersIn(text.mid(start, position - start));
    characters.toEnd();
    const qsizetype previous = start + characters.toPreviousBoundary();
    return start == 0 || previous > start ? previous : codePointStartAt(text, position);
}

qsizetype TextBoundaries::nextWord(const PieceText &text, qsizetype position)
{
    if (position >= text.size()) {
        return text.size();
    }
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype end = std::min(text.size(), position + window);
        const qsizetype next =
            position + layoutOf(text, position, end).nextCursorPosition(0, QTextLayout::SkipWords);
        if (end == text.size() || next < end) {
            return next;
        }
        if (window >= Reach) {
            return codePointStartAt(text, end);
        }
    }
}

qsizetype TextBoundaries::previousWord(const PieceText &text, qsizetype position)
{
    if (position <= 0) {
        return 0;
    }
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype start = std::max<qsizetype>(0, position - window);
        const qsizetype previous =
            start + layoutOf(text, start, position)
                        .previousCursorPosition(int(position - start), QTextLayout::SkipWords);
        if (start == 0 || previous > start) {
            return previous;
        }
        if (window >= Reach) {
            return codePointStartAt(text, start);
        }
    }
}

// From the start of the word that ends after the position; blanks the click did not touch stay
// out, as the platform's line edit leaves them.
std::pair<qsizetype, qsizetype> TextBoundaries::wordAt(const PieceText &text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    const qsizetype start = previousWord(text, std::min(position + 1, text.size()));
    qsizetype end = nextWord(text, start);
    while (end > position && text.at(end - 1).isSpace()) {
        --end;
    }
    return {start, end};
}
