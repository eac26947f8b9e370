// SPDX-License-Identifier: MIT
#include "ui/controls/edit/teditaccessible.h"

#include "ui/controls/edit/piecetext.h"
#include "ui/controls/edit/tedit.h"

#include <algorithm>

namespace {

// A screen reader's questions get at most this much text, from this far around the offset.
constexpr int TextReach = 4096;

// A stretch of the text as a text interface of its own, so that the platform's own rules for
// characters, words, sentences and lines answer within it. Those rules ask for its text only.
class TextWindow : public QAccessibleTextInterface
{
  public:
    explicit TextWindow(QString text) : m_text(std::move(text)) {}

    QString text(int startOffset, int endOffset) const override
    {
        return m_text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_text.size()); }

    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

  private:
    QString m_text;
};

} // namespace

TEditAccessible::TEditAccessible(TEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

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
    return static_cast<TEdit *>(widget());
}

void *TEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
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
    if (startOffset > endOffset) {
        return QString();
    }
    return edit()->textPieces().mid(startOffset, std::min(endOffset - startOffset, 2 * TextReach));
}

// The answer of the platform's rules in the stretch around the offset, in the text's offsets;
// -2 asks at the cursor and -1 at the end, as QLineEdit takes them.
template <typename Question>
QString TEditAccessible::askAround(int offset, int *startOffset, int *endOffset,
                                   Question question) const
{
    const int length = characterCount();
    if (offset == -2) {
        offset = cursorPosition();
    } else if (offset == -1) {
        offset = length;
    }
    const int base = std::clamp(offset - TextReach, 0, length);
    const TextWindow window(edit()->textPieces().mid(base, 2 * TextReach));
    const QString answer = question(window, offset - base);
    for (int *found : {startOffset, endOffset}) {
        if (*found >= 0) {
            *found += base;
        }
    }
    return answer;
}

// The platform's rules never return from the word or the sentence at the very end of the text:
// nothing stands there.
QString TEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset, int *endOffset) const
{
    return askAround(offset, startOffset, endOffset, [&](const TextWindow &window, int at) {
        const bool hangs = boundaryType == QAccessible::WordBoundary ||
                           boundaryType == QAccessible::SentenceBoundary;
        if (hangs && at == window.characterCount()) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        return window.textAtOffset(at, boundaryType, startOffset, endOffset);
    });
}

QString TEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    return askAround(offset, startOffset, endOffset, [&](const TextWindow &window, int at) {
        return window.textBeforeOffset(at, boundaryType, startOffset, endOffset);
    });
}

QString TEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return askAround(offset, startOffset, endOffset, [&](const TextWindow &window, int at) {
        return window.textAfterOffset(at, boundaryType, startOffset, endOffset);
    });
}

int TEditAccessible::characterCount() const
{
    return int(edit()->textPieces().size());
}

QRect TEditAccessible::characterRect(int offset) const
{
    const QRect box = edit()->characterRect(offset);
    return box.isEmpty() ? QRect() : box.translated(edit()->mapToGlobal(QPoint()));
}

// Any point answers with the nearest cursor position, as in QLineEdit.
int TEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return int(edit()->positionAt(edit()->mapFromGlobal(point)));
}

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

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    edit()->replaceText(startOffset, endOffset, text);
}
