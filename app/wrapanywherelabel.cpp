// SPDX-License-Identifier: MIT
#include "app/wrapanywherelabel.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

// Lays its text out through a QTextLayout instead of QLabel's own wrapping. The text stays in
// QLabel; shownText makes a fresh copy for each measurement or painting. Size hint, height for a
// width and painting share layOutLines, so the height reported to a parent layout matches the
// lines drawn at that width. The policy must announce height for width, or a layout would not ask
// for it.
WrapAnywhereLabel::WrapAnywhereLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString WrapAnywhereLabel::shownText() const
{
    QString shown = text();
    // The pair goes first: after the single '\n', "\r\n" would no longer match and a stray '\r'
    // would stay in the text.
    shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    shown.replace(u'\n', QChar::LineSeparator);
    return shown;
}

int WrapAnywhereLabel::layOutLines(QTextLayout &layout, int width) const
{
    layout.setFont(font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}

int WrapAnywhereLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    QTextLayout layout(shownText());
    // The floor of 1 keeps the line width positive when the margins use up the whole width.
    return layOutLines(layout, std::max(width - margins.left() - margins.right(), 1)) +
           margins.top() + margins.bottom();
}

QSize WrapAnywhereLabel::sizeHint() const
{
    // Unwrapped, each line of the text on a line of its own.
    QTextLayout layout(shownText());
    // So wide a limit leaves the line separators to end the lines.
    const int height = layOutLines(layout, QWIDGETSIZE_MAX);
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    }
    // Rounded up, as 57.2 cut to 57 would wrap the longest line at its own hinted width.
    return QSize(int(std::ceil(width)), height).grownBy(contentsMargins());
}

QSize WrapAnywhereLabel::minimumSizeHint() const
{
    // Ten characters wide, one line high: its height comes from heightForWidth.
    return QSize(fontMetrics().averageCharWidth() * 10, fontMetrics().lineSpacing())
        .grownBy(contentsMargins());
}

void WrapAnywhereLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout(shownText());
    layOutLines(layout, contentsRect().width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, contentsRect().topLeft());
}
