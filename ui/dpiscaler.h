// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// Turns design pixels at one density into pixels at another. Places and sizes round
// halves to the even neighbour, font heights and text margins halves away from zero.
class DpiScaler
{
  public:
    // Screens and desktop scales run from half to five times the design's 96 dpi. Below, the
    // smallest texts would be under 4 px high; above, the window outgrows any screen that
    // scale is used on, and its memory grows with the square.
    static constexpr int MinDpi = 48;
    static constexpr int MaxDpi = 480;

    // The resolution brought into that range; the first one out of it is reported once.
    static int SaneDpi(int dpi);

    DpiScaler(int fromDpi, int toDpi) : m_fromDpi(fromDpi), m_toDpi(toDpi) {}

    bool IsIdentity() const { return m_fromDpi == m_toDpi; }
    int Scale(int designPixels) const;
    QRect Scale(const QRect &designRect) const;
    int ScaleAwayFromZero(int designPixels) const;
    // Button pictures come in 16, 24 and 32 px; other densities go by steps.
    int GlyphSize() const;

  private:
    double Ratio() const { return double(m_toDpi) / double(m_fromDpi); }

    int m_fromDpi = 96;
    int m_toDpi = 96;
};
