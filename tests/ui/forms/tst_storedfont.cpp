// SPDX-License-Identifier: MIT
#include "ui/forms/dpiscaler.h"
#include "ui/forms/storedfont.h"

#include <QTest>
#include <QWidget>

// Checks that a widget's stored FontHeight, scaled from 96 dpi, becomes its font's pixel size,
// with the sign dropped and halves rounded away from zero.
class TstStoredFont : public QObject
{
    Q_OBJECT

  private slots:
    void heightHalvesRoundAwayFromZero_data();
    void heightHalvesRoundAwayFromZero();
};

// The layout's densities never meet a half that the two ways of rounding treat differently;
// these do.
void TstStoredFont::heightHalvesRoundAwayFromZero_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixels");
    QTest::newRow("design") << 96 << -21 << 21;
    // -21 x 112 / 96 is -24.5: half to even would give 24 here, and 6 in the next row.
    QTest::newRow("112HalfUpFromEven") << 112 << -21 << 25; // 24.5
    QTest::newRow("48HalfUpFromEven") << 48 << -13 << 7;    // 6.5
    QTest::newRow("120") << 120 << -13 << 16;               // 16.25
}

void TstStoredFont::heightHalvesRoundAwayFromZero()
{
    QFETCH(int, dpi);
    QFETCH(int, height);
    QFETCH(int, pixels);
    QWidget widget;
    // Set before apply(), which is handed only the widget and the scaler.
    widget.setProperty("FontHeight", height);
    StoredFont::apply(&widget, DpiScaler(96, dpi));
    QCOMPARE(widget.font().pixelSize(), pixels);
}

QTEST_MAIN(TstStoredFont)
#include "tst_storedfont.moc"
