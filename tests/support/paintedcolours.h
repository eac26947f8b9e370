// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QImage;
class QWidget;
class TForm1;
class TStringGrid;

// The heading, the answer and the grid's cells have colours of their own from the layout, chosen
// on a light window. On any theme they must read, in the hue the layout chose: the colours
// painted must have the contrast WCAG AA asks for. Measured on the pixels drawn, so that what the
// theme's palette and style really paint is judged, not what the code meant to paint.
namespace PaintedColours {

struct TextOnBackground
{
    QColor text;
    QColor background;
};

// The background is the commonest colour of the patch, the text's colour the commonest of the
// others: the solid middle of the bold strokes, which anti-aliasing leaves alone.
TextOnBackground measure(const QImage &patch);

// WCAG 2: the ratio of the lighter relative luminance to the darker, each plus 0.05.
double contrastRatio(const QColor &one, const QColor &other);

QImage picture(QWidget *widget, const QRect &area);

// A cell's inside, without its grid lines and raised edges.
QRect cellInside(const TStringGrid *grid, QPoint cell);

// One text with a colour of its own as it is painted.
struct Reading
{
    QString what;
    TextOnBackground painted;
    // The layout's hue, in degrees.
    int hue = 0;
    // 3:1 for large text (at least 14 pt bold), 4.5:1 for the rest.
    double required = 4.5;

    double ratio() const;
    bool reads() const;
    // "what: #text on #background, ratio:1".
    QString description() const;
};

// The heading, the answer as it stands and the grid's heading, index and value cells.
QList<Reading> readingsOf(TForm1 *form);

} // namespace PaintedColours
