// SPDX-License-Identifier: MIT
#include "ui/controls/tlabel.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent) : QLabel(parent), FormControl(this)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
}

void TLabel::setCaption(const QString &caption)
{
    // The same caption again returns before the resize, so the label keeps its current size.
    if (caption == text()) {
        return;
    }
    setText(caption);
    applyAutoSize();
}

void TLabel::applyAutoSize()
{
    // Needs the new text already set, as the hint is measured from it.
    resize(sizeHint());
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyAutoSize();
    }
}
