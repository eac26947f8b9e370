// SPDX-License-Identifier: MIT
#include "ui/forms/defaultfont.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The smallest size tried: a layout that holds its texts at no larger one is given this one.
constexpr int SmallestPixelSize = 6;

// A control holds its text when it is at least as wide as Qt asks for it (the text with the
// picture, padding and frame the style draws around it) and lies inside its parent's visible
// area. A control with a font of its own is not the default font's concern.
bool holdsItsText(const QWidget *control)
{
    if (control->testAttribute(Qt::WA_SetFont)) {
        return true;
    }
    const QSize needed = control->minimumSizeHint();
    return needed.width() <= control->width() &&
           control->parentWidget()->contentsRect().contains(control->geometry());
}

bool allHoldTheirTexts(const QList<QWidget *> &controls)
{
    return std::all_of(controls.begin(), controls.end(), holdsItsText);
}

// Desktops give their font in points, which come to a fraction of a pixel.
double pixelSizeOf(const QFont &font, const QWidget *form)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * form->logicalDpiY() / 72.0;
}

} // namespace

void DefaultFont::fit(QWidget *form, const QList<QWidget *> &controls)
{
    // The desktop's font is the one to fit again, not the size an earlier fit took.
    form->setFont(QFont());
    if (allHoldTheirTexts(controls)) {
        return;
    }
    QFont font = QApplication::font();
    const double desktopSize = pixelSizeOf(font, form);
    for (int size = int(std::ceil(desktopSize)) - 1; size >= SmallestPixelSize; --size) {
        font.setPixelSize(size);
        form->setFont(font);
        if (allHoldTheirTexts(controls)) {
            return;
        }
    }
}
