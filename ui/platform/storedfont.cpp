// SPDX-License-Identifier: MIT
#include "ui/platform/storedfont.h"

#include "ui/platform/dpiscaler.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <cstdlib>

namespace {
constexpr char HeightProperty[] = "FontHeight";
constexpr char ColorProperty[] = "FontColor";
constexpr char PitchProperty[] = "FontPitch";
} // namespace

void StoredFont::apply(QWidget *widget, const DpiScaler &scaler)
{
    const QVariant height = widget->property(HeightProperty);
    if (!height.isValid()) {
        return;
    }
    QFont font = widget->font();
    font.setPixelSize(std::abs(scaler.scaleAwayFromZero(height.toInt())));
    if (widget->property(PitchProperty).toString() == QLatin1String("fpFixed")) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    widget->setFont(font);

    // A control that declares the colour as a property of its own draws its text in it; the
    // others take it through the palette, which their children share.
    const QVariant color = widget->property(ColorProperty);
    if (color.isValid() && widget->metaObject()->indexOfProperty(ColorProperty) < 0) {
        QPalette palette = widget->palette();
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, color.value<QColor>());
        }
        widget->setPalette(palette);
    }
}
