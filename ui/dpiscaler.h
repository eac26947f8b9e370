#pragma once

#include <QRect>

// Turns design pixels at one density into pixels at another. Places and sizes round
// halves to the even neighbour, font heights and text margins halves away from zero.
class DpiScaler
{
  public:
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
