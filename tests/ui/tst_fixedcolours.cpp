// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "form1driver.h"
#include "paintedcolours.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/label/tlabel.h"

#include <QLabel>
#include <QPalette>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace PaintedColours;

namespace {

struct Theme
{
    QColor window;
    QColor base;
    QColor button;
    QColor text;
};

QPalette paletteOf(const Theme &theme)
{
    QPalette palette(theme.button, theme.window);
    palette.setColor(QPalette::Base, theme.base);
    palette.setColor(QPalette::AlternateBase, theme.base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, theme.text);
    }
    return palette;
}

} // namespace

// The texts with colours of their own read on dark, high-contrast and mid-grey themes too.
class TstFixedColours : public QObject
{
    Q_OBJECT

  private slots:
    void textsRead_data();
    void textsRead();
    void lightLookKeepsTheLayoutsColours();
    void gridFollowsAPaletteGivenLater();
};

void TstFixedColours::textsRead_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QString>("caption");
    // GTK's Adwaita-dark as Qt's GTK platform theme hands it on.
    const Theme adwaitaDark{QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d),
                            QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec)};
    // The Window, View and Button colours of Plasma's Breeze Dark.
    const Theme breezeDark{QColor(32, 35, 38), QColor(27, 30, 32), QColor(49, 54, 59),
                           QColor(252, 252, 252)};
    const Theme highContrastBlack{Qt::black, Qt::black, Qt::black, Qt::white};
    // A mid grey, on which a colour may have to go darker rather than lighter.
    const Theme midGrey{QColor(128, 128, 128), QColor(150, 150, 150), QColor(128, 128, 128),
                        Qt::black};
    for (const QString &caption : {u"???"_s, u"JA"_s, u"NEIN"_s}) {
        QTest::addRow("Adwaita-dark, %s", qPrintable(caption)) << adwaitaDark << caption;
    }
    QTest::newRow("Breeze Dark") << breezeDark << u"NEIN"_s;
    QTest::newRow("high contrast black") << highContrastBlack << u"NEIN"_s;
    QTest::newRow("mid grey") << midGrey << u"NEIN"_s;
}

void TstFixedColours::textsRead()
{
    QFETCH(Theme, theme);
    QFETCH(QString, caption);
    const QPalette platformPalette = QApplication::palette();
    QApplication::setPalette(paletteOf(theme));
    Form1Driver driver;
    QApplication::setPalette(platformPalette);
    TForm1 *form = driver.form();
    form->Label3->setCaption(caption);
    for (const Reading &reading : readingsOf(form)) {
        QVERIFY2(reading.reads(), qPrintable(reading.description()));
    }
}

// Qt's default light palette leaves the colours as the layout has them.
void TstFixedColours::lightLookKeepsTheLayoutsColours()
{
    Form1Driver driver;
    TForm1 *form = driver.form();
    const QColor maroon(128, 0, 0);
    const QColor green(0, 128, 0);
    QCOMPARE(form->StaticText1->palette().color(QPalette::WindowText), maroon);
    QCOMPARE(form->Label3->palette().color(QPalette::WindowText), green);
    const TStringGrid *grid = form->StringGrid1;
    QCOMPARE(measure(picture(grid->viewport(), cellInside(grid, QPoint(1, 2)))).text, maroon);
    QCOMPARE(measure(picture(grid->viewport(), cellInside(grid, QPoint(0, 2)))).text, maroon);
}

// The grid draws its colour anew for a palette that comes after it was made.
void TstFixedColours::gridFollowsAPaletteGivenLater()
{
    Form1Driver driver;
    TForm1 *form = driver.form();
    form->setPalette(paletteOf({QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d),
                                QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec)}));
    const TStringGrid *grid = form->StringGrid1;
    const TextOnBackground painted =
        measure(picture(grid->viewport(), cellInside(grid, QPoint(1, 2))));
    QCOMPARE(painted.background, QColor(0x2d, 0x2d, 0x2d));
    QVERIFY2(contrastRatio(painted.text, painted.background) >= 4.5,
             qPrintable(painted.text.name()));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Application->setScaled(true);
    TstFixedColours test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fixedcolours.moc"
