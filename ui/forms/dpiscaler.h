// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// Turns design pixels at one density into pixels at another. Places and sizes round
// halves to the even neighbour, font heights and text margins halves away from zero.
class DpiScaler
{
  public:
    // The density the layouts are drawn at.
    static constexpr int DesignDpi = 96;
    // Screens and desktop scales run from half to five times the design density. Below, the
    // smallest texts would be under 4 px high; above, the window outgrows any screen that
    // scale is used on, and its memory grows with the square.
    static constexpr int MinDpi = 48;
    static constexpr int MaxDpi = 480;

    // The resolution brought into that range; the first one out of it is reported once.
    static int saneDpi(int dpi);
    // Leaves design pixels as they are.
    static DpiScaler designDensity() { return DpiScaler(DesignDpi, DesignDpi); }

    DpiScaler(int fromDpi, int toDpi) : m_fromDpi(fromDpi), m_toDpi(toDpi) {}

    int scale(int designPixels) const;
    QRect scale(const QRect &designRect) const;
    int scaleAwayFromZero(int designPixels) const;
    // Button pictures come in 16, 24 and 32 px; other densities go by steps.
    int glyphSize() const;

  private:
    double ratio() const { return double(m_toDpi) / double(m_fromDpi); }

    int m_fromDpi = DesignDpi;
    int m_toDpi = DesignDpi;
};
