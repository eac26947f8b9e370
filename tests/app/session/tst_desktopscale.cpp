// SPDX-License-Identifier: MIT
#include "app/session/desktopscale.h"
#include "ui/forms/dpiscaler.h"

#include <QRegularExpression>
#include <QTest>

// The ways a desktop asks for a scale (settings apart by blanks), and the one font resolution the
// program starts with.
class TstDesktopScale : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void requestedDpi_data();
    void requestedDpi();
    void factorsBecomeTheFontResolution();
    void unusableSettingsAreRemoved();
};

namespace {

const QList<QByteArray> ScaleSettings{"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"};

void set(const QStringList &settings)
{
    for (const QString &setting : settings) {
        qputenv(setting.section(u'=', 0, 0).toLatin1().constData(),
                setting.section(u'=', 1).toUtf8());
    }
}

} // namespace

void TstDesktopScale::initTestCase()
{
    // The run's one warning about a resolution out of range, so that no row depends on order.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside 48..480 dpi")));
    DpiScaler::saneDpi(0);
}

void TstDesktopScale::init()
{
    for (const QByteArray &name : ScaleSettings) {
        qunsetenv(name.constData());
    }
}

void TstDesktopScale::requestedDpi_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("dpi");
    QTest::newRow("none: the display's own") << "" << 0;
    QTest::newRow("fontDpi") << "QT_FONT_DPI=120" << 120;
    QTest::newRow("scaleFactor") << "QT_SCALE_FACTOR=2" << 192;
    QTest::newRow("fractionalScaleFactor") << "QT_SCALE_FACTOR=1.5" << 144;
    QTest::newRow("screenFactor") << "QT_SCREEN_SCALE_FACTORS=2" << 192;
    QTest::newRow("namedScreenFactors") << "QT_SCREEN_SCALE_FACTORS=HDMI-1=1.25;DP-1=2" << 120;
    QTest::newRow("screenFactorWithFontDpi") << "QT_SCREEN_SCALE_FACTORS=2 QT_FONT_DPI=192" << 192;
    QTest::newRow("scaleFactorTimesFontDpi") << "QT_SCALE_FACTOR=2 QT_FONT_DPI=144" << 288;
    QTest::newRow("scaleFactorOne") << "QT_SCALE_FACTOR=1" << 0;
    QTest::newRow("garbage") << "QT_SCALE_FACTOR=big QT_FONT_DPI=x" << 0;
    QTest::newRow("tinyFontDpi") << "QT_FONT_DPI=1" << 48;
    QTest::newRow("hugeFontDpi") << "QT_FONT_DPI=100000" << 480;
    QTest::newRow("hugeFactor") << "QT_SCALE_FACTOR=1e300" << 480;
    // Only positive finite numbers ask for a scale; the others leave the rest to be read.
    QTest::newRow("infiniteFactor") << "QT_SCALE_FACTOR=inf" << 0;
    QTest::newRow("unusableFactorBesideFontDpi") << "QT_SCALE_FACTOR=nan QT_FONT_DPI=144" << 144;
    QTest::newRow("unusableScreenFactor") << "QT_SCREEN_SCALE_FACTORS=HDMI-1=-1;DP-1=2" << 0;
    QTest::newRow("unusableFontDpiBesideFactor") << "QT_FONT_DPI=-96 QT_SCALE_FACTOR=2" << 192;
}

void TstDesktopScale::requestedDpi()
{
    QFETCH(QString, settings);
    QFETCH(int, dpi);
    set(settings.split(u' ', Qt::SkipEmptyParts));
    QCOMPARE(DesktopScale::requestedDpi(), dpi);
}

void TstDesktopScale::factorsBecomeTheFontResolution()
{
    // Qt would multiply the two factors into the device pixel ratio.
    set({QStringLiteral("QT_SCALE_FACTOR=2"), QStringLiteral("QT_SCREEN_SCALE_FACTORS=1.5")});
    DesktopScale::moveIntoFontDpi();
    QCOMPARE(qgetenv("QT_FONT_DPI"), QByteArray("288"));
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
}

// Qt would read them again: 0 or nan leave it without a window.
void TstDesktopScale::unusableSettingsAreRemoved()
{
    set({QStringLiteral("QT_SCALE_FACTOR=0"), QStringLiteral("QT_SCREEN_SCALE_FACTORS=nan"),
         QStringLiteral("QT_FONT_DPI=-1")});
    QTest::ignoreMessage(QtWarningMsg, "Scale settings that are no positive number are ignored: "
                                       "QT_FONT_DPI=-1, QT_SCALE_FACTOR=0, "
                                       "QT_SCREEN_SCALE_FACTORS=nan.");
    DesktopScale::moveIntoFontDpi();
    for (const QByteArray &name : ScaleSettings) {
        QVERIFY2(!qEnvironmentVariableIsSet(name.constData()), name.constData());
    }
}

QTEST_GUILESS_MAIN(TstDesktopScale)
#include "tst_desktopscale.moc"
