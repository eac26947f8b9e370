// SPDX-License-Identifier: MIT
#include "ui/controls/edit/textboundaries.h"

#include "ui/controls/edit/piecetext.h"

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

// The boundary after the position that nextIn(end) finds in a stretch ending at end, the stretch
// growing while the boundary found is only the stretch's own end.
template <typename NextIn>
qsizetype searchForward(const PieceText &text, qsizetype position, NextIn nextIn)
{
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype end = std::min(text.size(), position + window);
        const qsizetype next = nextIn(end);
        if (end == text.size() || next < end) {
            return next;
        }
        if (window >= Reach) {
            return codePointStartAt(text, end);
        }
    }
}

// The boundary before the position that previousIn(start) finds in a stretch beginning at start,
// taken once the stretch holds at least context units before it.
template <typename PreviousIn>
qsizetype searchBackward(const PieceText &text, qsizetype position, qsizetype context,
                         PreviousIn previousIn)
{
    for (qsizetype window = FirstWindow;; window *= 4) {
        const qsizetype start = std::max<qsizetype>(0, position - window);
        const qsizetype previous = previousIn(start);
        if (start == 0 || previous >= start + context) {
            return previous;
        }
        if (window >= Reach) {
            return codePointStartAt(text, start);
        }
    }
}

bool isCharacterBoundary(const PieceText &text, qsizetype position)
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
    return searchForward(text, position, [&](qsizetype end) {
        QTextBoundaryFinder characters = charactersIn(text.mid(start, end - start));
        characters.setPosition(position - start);
        return start + characters.toNextBoundary();
    });
}

qsizetype TextBoundaries::previousCharacter(const PieceText &text, qsizetype position)
{
    if (position <= 0) {
        return 0;
    }
    return searchBackward(text, position, Context, [&](qsizetype start) {
        QTextBoundaryFinder characters = charactersIn(text.mid(start, position - start));
        characters.toEnd();
        return start + characters.toPreviousBoundary();
    });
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
    return searchForward(text, position, [&](qsizetype end) {
        return position +
               layoutOf(text, position, end).nextCursorPosition(0, QTextLayout::SkipWords);
    });
}

qsizetype TextBoundaries::previousWord(const PieceText &text, qsizetype position)
{
    if (position <= 0) {
        return 0;
    }
    return searchBackward(text, position, 1, [&](qsizetype start) {
        return start + layoutOf(text, start, position)
                           .previousCursorPosition(int(position - start), QTextLayout::SkipWords);
    });
}

// From the start of the word that ends after the position; blanks the click did not touch stay
// out, as QLineEdit leaves them.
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
