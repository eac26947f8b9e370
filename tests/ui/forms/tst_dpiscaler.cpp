// SPDX-License-Identifier: MIT
#include "ui/forms/dpiscaler.h"

#include <QRegularExpression>
#include <QTest>

// Checks how a 96 dpi design is scaled to a screen's resolution: places, font heights and margins,
// glyph sizes, and the clamping of odd resolutions. The first three run from tables: each row sets
// a resolution and the expected result, and the test of the same name fetches them, so a new case
// is a new row. The last keeps its cases in one function, because it also counts warnings from
// call to call. Only numbers are compared, so no application object is made.
class TstDpiScaler : public QObject
{
    Q_OBJECT

  private slots:
    void places_data();
    void places();
    void fontHeightsAndMargins_data();
    void fontHeightsAndMargins();
    void glyphSizes_data();
    void glyphSizes();
    void resolutionsOutsideWhatScreensHaveAreClampedWithOneWarning();
};

void TstDpiScaler::places_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("scaled");
    QTest::newRow("identity") << 96 << 761 << 761;
    QTest::newRow("double") << 192 << 761 << 1522;
    // Halves go to the even neighbour, up or down.
    QTest::newRow("125%HalfUpToEven") << 120 << 14 << 18;   // 17.5
    QTest::newRow("125%HalfDownToEven") << 120 << 18 << 22; // 22.5
    QTest::newRow("150%HalfDownToEven") << 144 << 27 << 40; // 40.5
    QTest::newRow("150%HalfUpToEven") << 144 << 229 << 344; // 343.5
    // No halves here: these two rows catch a scaler that cuts the fraction off, which would give
    // 257 and 323.
    QTest::newRow("112.5%") << 108 << 229 << 258;           // 257.625
    QTest::newRow("175%") << 168 << 185 << 324;             // 323.75
}

void TstDpiScaler::places()
{
    QFETCH(int, dpi);
    QFETCH(int, design);
    QFETCH(int, scaled);
    QCOMPARE(DpiScaler(96, dpi).scale(design), scaled);
}

void TstDpiScaler::fontHeightsAndMargins_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("scaled");
    QTest::newRow("title192") << 192 << -21 << -42;
    QTest::newRow("grid192") << 192 << -13 << -26;
    // The one row where the two ways of rounding part: half to even would give 4. At -19.5 below
    // both give -20, and that row rules out rounding up to -19.
    QTest::newRow("margin144") << 144 << 3 << 5;    // 4.5 rounds away from zero
    QTest::newRow("grid144") << 144 << -13 << -20;  // -19.5
    QTest::newRow("title120") << 120 << -21 << -26; // -26.25
    QTest::newRow("margin120") << 120 << 3 << 4;    // 3.75
}

void TstDpiScaler::fontHeightsAndMargins()
{
    QFETCH(int, dpi);
    QFETCH(int, design);
    QFETCH(int, scaled);
    QCOMPARE(DpiScaler(96, dpi).scaleAwayFromZero(design), scaled);
}

void TstDpiScaler::glyphSizes_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("size");
    QTest::newRow("96") << 96 << 16;
    QTest::newRow("110") << 110 << 16;
    QTest::newRow("120") << 120 << 16;
    // 24 is one and a half times 16, the only size here that is not a whole multiple.
    QTest::newRow("144") << 144 << 24;
    // 168 dpi is a factor of 1.75 and still gets 24; a single dpi more moves on to 32.
    QTest::newRow("168") << 168 << 24;
    QTest::newRow("169") << 169 << 32;
    QTest::newRow("192") << 192 << 32;
    QTest::newRow("240") << 240 << 32; // 16 x 2.5, the half to the even 2
    QTest::newRow("288") << 288 << 48;
}

void TstDpiScaler::glyphSizes()
{
    QFETCH(int, dpi);
    QFETCH(int, size);
    QCOMPARE(DpiScaler(96, dpi).glyphSize(), size);
}

void TstDpiScaler::resolutionsOutsideWhatScreensHaveAreClampedWithOneWarning()
{
    // Uses up one warning with exactly this text, and fails the test if it never comes. It names 1
    // dpi, so that pair has to stay first in the list. The tests above keep within 48..480 dpi.
    QTest::ignoreMessage(QtWarningMsg, "A screen resolution of 1 dpi is outside 48..480 dpi: "
                                       "the window is laid out for 48 dpi.");
    // Any further warning fails the test, so the other clamped values, and 1 dpi asked again at
    // the end, must pass in silence.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const QList<QPair<int, int>> resolutions{{1, 48},    {100000, 480}, {0, 48},  {-96, 48},
                                             {47, 48},   {48, 48},      {96, 96}, {192, 192},
                                             {480, 480}, {481, 480},    {1, 48}};
    for (const auto &[asked, sane] : resolutions) {
        QCOMPARE(DpiScaler::saneDpi(asked), sane);
    }
}

QTEST_APPLESS_MAIN(TstDpiScaler)
#include "tst_dpiscaler.moc"
