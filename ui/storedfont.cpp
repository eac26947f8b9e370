// SPDX-License-Identifier: MIT
#include "ui/storedfont.h"

#include "ui/dpiscaler.h"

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

bool StoredFont::IsStored(const QWidget *widget)
{
    return widget->property(HeightProperty).isValid();
}

void StoredFont::Apply(QWidget *widget, const DpiScaler &scaler)
{
    QFont font = widget->font();
    const int height = widget->property(HeightProperty).toInt();
    font.setPixelSize(std::abs(scaler.ScaleAwayFromZero(height)));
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
