// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

// A text kept as pieces of the strings it was made of, so that a change costs what the change
// holds and not what the text holds: a key typed near the start of fifty megabytes splits a piece
// instead of moving all that follows, and a paste keeps the pasted string as it is. Reading a
// stretch copies that stretch only; the whole text as one string is put together when it is asked
// for and then becomes the only piece, so it is never held twice.
class PieceText
{
  public:
    PieceText() = default;
    explicit PieceText(const QString &text);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QChar at(qsizetype position) const;
    // The stretch, clamped to the text; shared with the string it lies in when it is all of it.
    QString mid(qsizetype position, qsizetype length) const;
    const QString &toString() const;

    void replace(qsizetype position, qsizetype length, const QString &text);

  private:
    struct Piece
    {
        QString source;
        qsizetype offset = 0;
        qsizetype length = 0;
        // Ours alone, so typing at its end may append to it.
        bool growable = false;
    };

    // The piece that holds the position, the one that starts there if two meet.
    std::size_t pieceAt(qsizetype position) const;
    // Makes a piece start at the position; returns its index.
    std::size_t splitAt(qsizetype position);
    bool appendToPieceBefore(std::size_t index, const QString &text);
    void insertPiece(std::size_t index, const QString &text);
    void renumberFrom(std::size_t index);
    void mergeSmallPieces();

    // Putting the whole text together changes how it is held, not what it holds.
    mutable std::vector<Piece> m_pieces;
    // Where each piece starts in the text.
    mutable std::vector<qsizetype> m_starts;
    mutable std::size_t m_piecesAfterMerge = 0;
    qsizetype m_size = 0;
};
