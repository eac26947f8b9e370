// SPDX-License-Identifier: MIT
#include "ui/forms/pngpicture.h"

#include <QFile>
#include <QImageReader>

#include <cstdlib>

QPixmap readPngPicture(const QString &path)
{
    // Opened here, as a reader given a missing file warns about it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

int nearestDrawnSize(std::span<const int> drawnSizes, int size)
{
    int nearest = drawnSizes.front();
    for (const int drawn : drawnSizes) {
        if (std::abs(drawn - size) <= std::abs(nearest - size)) {
            nearest = drawn;
        }
    }
    return nearest;
}
