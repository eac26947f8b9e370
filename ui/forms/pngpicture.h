// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QString>

#include <span>

// Our own pictures are PNG files, each drawn at a few sizes.

// A picture read as PNG, which keeps Qt from trying every image-format plugin on the file (and
// so from loading them all, with their libraries). A null pixmap if the file is missing or not
// a PNG.
QPixmap readPngPicture(const QString &path);

// Of the sizes a picture is drawn at (ascending), the one nearest to size. On a tie the larger
// drawing wins: shrinking keeps more detail than enlarging.
int nearestDrawnSize(std::span<const int> drawnSizes, int size);
