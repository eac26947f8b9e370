// SPDX-License-Identifier: MIT
#pragma once

#include "ui/tform1.h"

#include <QString>
#include <QStringList>

class TBitBtn;

// Drives a freshly created main window the way a user does, by real clicks, and reads
// back what the window shows.
class Form1Driver
{
  public:
    Form1Driver();

    TForm1 *form() const { return m_form; }

    void fill();
    void reset();
    // Types the text and clicks "Suchen". An error dialog that comes is answered with OK.
    // Returns whether one came.
    bool search(const QString &text);
    static void click(TBitBtn *button);

    // "b2 b3 b4 label", e.g. "1 0 1 ???", for one QCOMPARE of the visible state.
    QString State() const;
    // True when grid rows 1..30000 show every index and value; every step-th row only
    // when step > 1.
    bool gridShowsValues(int step = 1) const;
    // The texts of grid rows 1..30000 in the value column.
    QStringList valueColumn() const;
    bool showsOnlyZeros() const;

  private:
    TForm1 *m_form = nullptr;
};
