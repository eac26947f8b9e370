// SPDX-License-Identifier: MIT
#include "ui/controls/button/buttonpictures.h"

#include "ui/forms/pngpicture.h"

#include <QString>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Each size here stands for a drawing whose file name ends in it: btn_ok drawn at 24 pixels is
// read from :/buttons/btn_ok_24.png.
constexpr std::array drawnSizes{16, 24, 32};

} // namespace

QPixmap ButtonPictures::load(QStringView name, int size)
{
    if (size <= 0) {
        return {};
    }
    const int drawn = nearestDrawnSize(drawnSizes, size);
    const QString path = u":/buttons/%1_%2.png"_s.arg(name).arg(drawn);
    const QPixmap picture = readPngPicture(path);
    // A name without a picture ends here, before scaling, since a null pixmap has nothing to
    // scale.
    if (picture.isNull()) {
        return {};
    }
    if (drawn == size) {
        return picture;
    }
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
