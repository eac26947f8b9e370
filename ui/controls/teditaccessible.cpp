// SPDX-License-Identifier: MIT
#include "ui/controls/teditaccessible.h"

#include "ui/controls/tedit.h"
#include "ui/controls/textboundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Words and sentences are looked for this far to either side of the offset.
constexpr int PieceReach = 4096;

// Only pieceAt() calls this, from its word and sentence cases, so whatever is not a word boundary
// can be taken as a sentence.
QTextBoundaryFinder::BoundaryType finderTypeFor(QAccessible::TextBoundaryType type)
{
    return type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                             : QTextBoundaryFinder::Sentence;
}

} // namespace

TEditAccessible::TEditAccessible(TEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

// Qt calls a factory with the object's class name and then those of its base classes, so a class
// derived from TEdit is served when its turn comes to "TEdit". A null result lets Qt go on
// looking.
QAccessibleInterface *TEditAccessible::create(const QString &className, QObject *object)
{
    auto *edit = qobject_cast<TEdit *>(object);
    if (className == QLatin1String("TEdit") && edit) {
        return new TEditAccessible(edit);
    }
    return nullptr;
}

TEdit *TEditAccessible::edit() const
{
    // The constructor takes nothing but a TEdit, which is what makes the unchecked cast valid.
    return static_cast<TEdit *>(widget());
}

void *TEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as a void pointer, so each cast must first pick the right base subobject;
    // a plain `this` could point at another one.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface *>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString TEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value) {
        return edit()->text();
    }
    return QAccessibleWidget::text(type);
}

void TEditAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type == QAccessible::Value) {
        edit()->setText(text);
    } else {
        QAccessibleWidget::setText(type, text);
    }
}

QAccessible::State TEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

void TEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // There is one selection at most, at index 0, in step with selectionCount(). Another index, or
    // no selection, reports the empty range 0 to 0.
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = int(edit()->selectionStart());
        *endOffset = int(edit()->selectionEnd());
    }
}

int TEditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void TEditAccessible::addSelection(int startOffset, int endOffset)
{
    // With a single selection to offer, adding one replaces the one there is.
    setSelection(0, startOffset, endOffset);
}

void TEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        edit()->deselect();
    }
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) {
        edit()->setSelection(startOffset, endOffset);
    }
}

int TEditAccessible::cursorPosition() const
{
    return int(edit()->cursorPosition());
}

void TEditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString TEditAccessible::text(int startOffset, int endOffset) const
{
    // The end is exclusive: 2 to 5 gives the units 2, 3 and 4. A reversed range gives a null
    // string, and mid() stops at the end of the text.
    if (startOffset > endOffset) {
        return QString();
    }
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

// Finds the half-open range of the piece that holds the offset; the three text...Offset() methods
// are built on it. In "one two three" the word at 5 is {4, 7}, and at 3 it is the blank, {3, 4}.
// An offset outside the text is clamped first, and the text's end gives an empty word, sentence or
// character there.
std::pair<int, int> TEditAccessible::pieceAt(int offset,
                                             QAccessible::TextBoundaryType boundaryType) const
{
    const QString text = edit()->text();
    const int length = int(text.size());
    offset = std::clamp(offset, 0, length);
    switch (boundaryType) {
    case QAccessible::CharBoundary: {
        // An offset inside a character moves back to its start: for a surrogate pair at 0, offset
        // 1 gives {0, 2}.
        const int start = int(TextBoundaries::characterStartAt(text, offset));
        return {start, int(TextBoundaries::nextCharacter(text, start))};
    }
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const int base = std::max(0, offset - PieceReach);
        // The finder reads the buffer of `text` in place, so that string must outlive it. Its
        // positions count from `base`: offset 10000 in a long text gives base 5904 and a window
        // that ends at 14096 at the latest. A piece that reaches past the window is cut at its
        // edge.
        QTextBoundaryFinder pieces(finderTypeFor(boundaryType), text.constData() + base,
                                   std::min(length, offset + PieceReach) - base);
        pieces.setPosition(offset - base);
        const int start = pieces.isAtBoundary() ? offset - base : int(pieces.toPreviousBoundary());
        pieces.setPosition(start);
        // At the end of the text there is no next boundary to ask for. The finder answers -1 when
        // it finds none, and the max() below keeps such an answer from turning the range round.
        const int end = offset == length ? start : int(pieces.toNextBoundary());
        return {base + start, base + std::max(start, end)};
    }
    // Lines, paragraphs and the unbounded request all mean the whole text here.
    default:
        return {0, length};
    }
}

QString TEditAccessible::piece(std::pair<int, int> piece, int *startOffset, int *endOffset) const
{
    *startOffset = piece.first;
    *endOffset = piece.second;
    return text(piece.first, piece.second);
}

QString TEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset, int *endOffset) const
{
    return piece(pieceAt(offset, boundaryType), startOffset, endOffset);
}

QString TEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    // The unit before this piece's start belongs to the previous piece. In "one two" the word at 5
    // starts at 4, so pieceAt(3) gives the blank, {3, 4}.
    const int start = pieceAt(offset, boundaryType).first;
    if (start == 0) {
        return piece({0, 0}, startOffset, endOffset);
    }
    return piece(pieceAt(start - 1, boundaryType), startOffset, endOffset);
}

QString TEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    // Ranges exclude their end, so the end is already the next piece's first unit. Where nothing
    // follows, the answer is an empty range at the text's end.
    const int end = pieceAt(offset, boundaryType).second;
    const int length = characterCount();
    if (end >= length) {
        return piece({length, length}, startOffset, endOffset);
    }
    return piece(pieceAt(end, boundaryType), startOffset, endOffset);
}

int TEditAccessible::characterCount() const
{
    return int(edit()->text().size());
}

QRect TEditAccessible::characterRect(int offset) const
{
    const QRect box = edit()->characterRect(offset);
    // An empty box stays a null rectangle; translated, it would seem to have a place on the
    // screen.
    return box.isEmpty() ? QRect() : box.translated(edit()->mapToGlobal(QPoint()));
}

int TEditAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = edit()->mapFromGlobal(point);
    return edit()->rect().contains(local) ? int(edit()->positionAt(local)) : -1;
}

// Moves the real cursor to the start index; the end index is ignored.
void TEditAccessible::scrollToSubstring(int startIndex, int)
{
    edit()->setCursorPosition(startIndex);
}

// All of the text looks alike, so it is one run. Screen readers build the line they speak from the
// runs: a run that covers nothing drops the characters it should have covered.
QString TEditAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void TEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

// Deleting and inserting end here too, with an empty text or an empty range. The range must be
// selected before the insert, so a selection the user had is lost.
void TEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    edit()->setSelection(startOffset, endOffset);
    edit()->insert(text);
}
