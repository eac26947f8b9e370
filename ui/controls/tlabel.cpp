// SPDX-License-Identifier: MIT
#include "ui/controls/tlabel.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
}

void TLabel::setText(const QString &text)
{
    if (text == this->text()) {
        return;
    }
    QLabel::setText(text);
    AdjustSize();
}

void TLabel::AdjustSize()
{
    resize(sizeHint());
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustSize();
    }
}
