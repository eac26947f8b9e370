// SPDX-License-Identifier: MIT
#include "ui/forms/storedfont.h"

#include "ui/forms/dpiscaler.h"
#include "ui/forms/readablecolour.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <cstdlib>
#include <utility>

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
    // others take it through the palette, which their children share, each text role in a
    // colour that reads on the background it is drawn on.
    const QVariant color = widget->property(ColorProperty);
    if (color.isValid() && widget->metaObject()->indexOfProperty(ColorProperty) < 0) {
        QPalette palette = widget->palette();
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> textOnBackground[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::ButtonText, QPalette::Button},
        };
        for (const auto &[text, background] : textOnBackground) {
            palette.setColor(
                text, ReadableColour::of(color.value<QColor>(), font, {palette.color(background)}));
        }
        widget->setPalette(palette);
    }
}
