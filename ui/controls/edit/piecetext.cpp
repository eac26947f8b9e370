// SPDX-License-Identifier: MIT
#include "ui/controls/edit/piecetext.h"

#include <algorithm>

namespace {

// Short inserts, what is typed, are copied into strings of our own that later keys append to, up
// to this size; longer ones are kept as the strings they came in.
constexpr qsizetype GrowableLimit = qsizetype(1) << 16;
// Room reserved up front, so that the first keys typed into a new piece append without moving the
// string.
constexpr qsizetype FirstGrowableCapacity = 256;
// Runs of pieces shorter than this are copied into one when the pieces have become many.
constexpr qsizetype SmallPiece = qsizetype(1) << 12;
// After a merge that left 10 pieces, the next one waits for more than 2 * 10 + 64 = 84. The slack
// keeps a text of few pieces from being merged at every few edits.
constexpr std::size_t MergeSlack = 64;

} // namespace

// The string is shared, not copied, and is marked as not growable, as appending to it would copy
// it whole. An empty text has no piece at all: no piece is ever empty.
PieceText::PieceText(const QString &text)
{
    if (!text.isEmpty()) {
        m_pieces.push_back({text, 0, text.size(), false});
        m_starts.push_back(0);
        m_size = text.size();
    }
}

std::size_t PieceText::pieceAt(qsizetype position) const
{
    // The first start beyond the position belongs to the next piece, so the one before it holds
    // the position. With starts 0, 5 and 9, position 5 gives piece 1. There must be at least one
    // piece.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::size_t(after - m_starts.begin()) - 1;
}

QChar PieceText::at(qsizetype position) const
{
    const std::size_t index = pieceAt(position);
    const Piece &piece = m_pieces[index];
    return piece.source.at(piece.offset + position - m_starts[index]);
}

QString PieceText::mid(qsizetype position, qsizetype length) const
{
    position = std::clamp<qsizetype>(position, 0, m_size);
    length = std::clamp<qsizetype>(length, 0, m_size - position);
    if (length == 0) {
        return QString();
    }
    std::size_t index = pieceAt(position);
    qsizetype inPiece = position - m_starts[index];
    const Piece &first = m_pieces[index];
    if (inPiece + length <= first.length) {
        // A piece that is its whole source is handed out as that string, which shares the data
        // instead of copying it.
        if (first.offset + inPiece == 0 && length == first.source.size()) {
            return first.source;
        }
        return first.source.mid(first.offset + inPiece, length);
    }
    QString stretch;
    stretch.reserve(length);
    // Only the first piece is entered in its middle. From pieces of 5 and 4 characters, mid(3, 4)
    // takes 2 from the first and 2 from the start of the second.
    for (qsizetype left = length; left > 0; ++index, inPiece = 0) {
        const Piece &piece = m_pieces[index];
        const qsizetype taken = std::min(left, piece.length - inPiece);
        stretch.append(QStringView(piece.source).mid(piece.offset + inPiece, taken));
        left -= taken;
    }
    return stretch;
}

const QString &PieceText::toString() const
{
    static const QString empty;
    if (m_pieces.empty()) {
        return empty;
    }
    const Piece &first = m_pieces.front();
    const bool whole =
        m_pieces.size() == 1 && first.offset == 0 && first.length == first.source.size();
    // The joined string replaces the pieces, so a second call costs nothing. The reference
    // returned may point into m_pieces and must not be kept across a change of the text.
    if (!whole) {
        QString joined = mid(0, m_size);
        m_pieces.assign(1, Piece{std::move(joined), 0, m_size, false});
        m_starts.assign(1, 0);
        m_piecesAfterMerge = 1;
    }
    return m_pieces.front().source;
}

void PieceText::replace(qsizetype position, qsizetype length, const QString &text)
{
    position = std::clamp<qsizetype>(position, 0, m_size);
    length = std::clamp<qsizetype>(length, 0, m_size - position);
    const std::size_t first = splitAt(position);
    // Split after the start, so that the index in first stays right: this cut lies at or behind
    // it. m_size must keep its old value until both are done, since splitAt() compares with it.
    const std::size_t last = splitAt(position + length);
    m_pieces.erase(m_pieces.begin() + qsizetype(first), m_pieces.begin() + qsizetype(last));
    m_starts.erase(m_starts.begin() + qsizetype(first), m_starts.begin() + qsizetype(last));
    m_size += text.size() - length;
    if (!text.isEmpty() && !appendToPieceBefore(first, text)) {
        insertPiece(first, text);
    }
    // The piece before may have grown by the insertion, so counting begins there; its own start is
    // unchanged.
    renumberFrom(first == 0 ? 0 : first - 1);
    if (m_pieces.size() > 2 * m_piecesAfterMerge + MergeSlack) {
        mergeSmallPieces();
    }
}

// Gives the index of the piece that begins at the position, cutting one in two if needed, or the
// number of pieces at the end of the text.
std::size_t PieceText::splitAt(qsizetype position)
{
    if (position >= m_size) {
        return m_pieces.size();
    }
    const std::size_t index = pieceAt(position);
    const qsizetype inPiece = position - m_starts[index];
    if (inPiece == 0) {
        return index;
    }
    Piece &left = m_pieces[index];
    Piece right{left.source, left.offset + inPiece, left.length - inPiece, left.growable};
    left.length = inPiece;
    // The rest of the source behind this half now belongs to the right one, so only that one may
    // still grow.
    left.growable = false;
    m_pieces.insert(m_pieces.begin() + qsizetype(index) + 1, std::move(right));
    m_starts.insert(m_starts.begin() + qsizetype(index) + 1, position);
    return index + 1;
}

bool PieceText::appendToPieceBefore(std::size_t index, const QString &text)
{
    if (index == 0) {
        return false;
    }
    Piece &before = m_pieces[index - 1];
    // Appending goes to the end of the source, so the piece must reach that far; otherwise
    // characters outside the piece would lie between its text and the new one.
    if (!before.growable || before.offset + before.length != before.source.size() ||
        before.source.size() + text.size() > GrowableLimit) {
        return false;
    }
    before.source.append(text);
    before.length += text.size();
    return true;
}

void PieceText::insertPiece(std::size_t index, const QString &text)
{
    Piece piece{text, 0, text.size(), false};
    if (text.size() < SmallPiece) {
        piece.source = QString();
        piece.source.reserve(std::max(FirstGrowableCapacity, text.size()));
        piece.source.append(text);
        piece.growable = true;
    }
    m_pieces.insert(m_pieces.begin() + qsizetype(index), std::move(piece));
    // The start is a placeholder until replace() calls renumberFrom().
    m_starts.insert(m_starts.begin() + qsizetype(index), 0);
}

void PieceText::renumberFrom(std::size_t index)
{
    // The starts before the index must already be right, as counting goes on from the last of
    // them.
    qsizetype start = index == 0 ? 0 : m_starts[index - 1] + m_pieces[index - 1].length;
    for (; index < m_pieces.size(); ++index) {
        m_starts[index] = start;
        start += m_pieces[index].length;
    }
}

// Each run of small neighbours becomes one piece of our own; large pieces stay shared.
void PieceText::mergeSmallPieces()
{
    std::vector<Piece> merged;
    bool lastIsMerged = false;
    for (Piece &piece : m_pieces) {
        const QStringView content = QStringView(piece.source).mid(piece.offset, piece.length);
        if (piece.length >= SmallPiece) {
            merged.push_back(std::move(piece));
            // Keeps the next small piece from being appended to this large one, whose string may
            // be shared with others and would be copied.
            lastIsMerged = false;
        } else if (lastIsMerged && merged.back().length + piece.length <= GrowableLimit) {
            merged.back().source.append(content);
            merged.back().length += piece.length;
        } else {
            QString own;
            own.reserve(std::max(FirstGrowableCapacity, piece.length));
            own.append(content);
            merged.push_back({std::move(own), 0, piece.length, true});
            lastIsMerged = true;
        }
    }
    m_pieces = std::move(merged);
    m_starts.resize(m_pieces.size());
    renumberFrom(0);
    m_piecesAfterMerge = m_pieces.size();
}
