// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QStringView>

// The pictures that buttons show beside their captions. Each is drawn at 16, 24 and 32 pixels,
// the sizes for 100 %, 150 % and 200 %; other sizes are scaled from the nearest drawing.
namespace ButtonPictures {

// The picture at size × size pixels, or a null pixmap if there is no picture of that name.
QPixmap load(QStringView name, int size);

} // namespace ButtonPictures
