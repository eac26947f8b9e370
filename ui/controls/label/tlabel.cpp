// SPDX-License-Identifier: MIT
#include "ui/controls/label/tlabel.h"

#include "ui/forms/textheight.h"
#include "ui/forms/tform.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent) : QLabel(parent), FormControl(this)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
}

// An answer that repeats the one shown is still news to a screen reader's user, who cannot see
// that the caption was written again: each caption given is told, changed or not.
void TLabel::setCaption(const QString &caption)
{
    if (caption != text()) {
        setText(caption);
        applyAutoSize();
    }
    if (auto *form = qobject_cast<TForm *>(window()); form && m_announcesCaptions) {
        form->announce(caption);
    }
}

void TLabel::applyAutoSize()
{
    resize(sizeHint().width(), TextHeight::of(font()));
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyAutoSize();
    }
}
