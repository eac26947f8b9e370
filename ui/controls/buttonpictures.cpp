/*
 * Loads a button picture from the program's resources at the size asked for. The nearest of the
 * drawn sizes picks the resource, and its picture is scaled smoothly unless it already fits. A
 * size of zero or less, or a name without a drawing, gives a null pixmap.
 */
#include "ui/controls/buttonpictures.h"

#include <QString>

#include <array>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array drawnSizes{16, 24, 32};

// On a tie the larger drawing wins: shrinking keeps more detail than enlarging.
int nearestDrawnSize(int size)
{
    int nearest = drawnSizes.front();
    for (const int drawn : drawnSizes) {
        // The larger drawing wins a tie only because the sizes ascend and the comparison accepts
        // equality: for 20, both 16 and 24 are 4 away, and 24 replaces 16.
        if (std::abs(drawn - size) <= std::abs(nearest - size)) {
            nearest = drawn;
        }
    }
    return nearest;
}

} // namespace

QPixmap ButtonPictures::load(QStringView name, int size)
{
    if (size <= 0) {
        return {};
    }
    const int drawn = nearestDrawnSize(size);
    const QString path = u":/buttons/%1_%2.png"_s.arg(name).arg(drawn);
    const QPixmap picture(path);
    if (picture.isNull()) {
        return {};
    }
    if (drawn == size) {
        return picture;
    }
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
