// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "form1driver.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/label/tlabel.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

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

// WCAG 2: relative luminance of sRGB, and the ratio of the lighter to the darker plus 0.05.
double relativeLuminance(const QColor &colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double contrastRatio(const QColor &one, const QColor &other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The background is the commonest colour of the patch, the text's colour the commonest of the
// others: the solid middle of the bold strokes, which anti-aliasing leaves alone.
struct TextOnBackground
{
    QColor text;
    QColor background;
};

TextOnBackground measure(const QImage &patch)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < patch.height(); ++y) {
        for (int x = 0; x < patch.width(); ++x) {
            ++counts[patch.pixel(x, y)];
        }
    }
    const auto byCount = [](const auto &a, const auto &b) { return a.second < b.second; };
    const auto background = std::max_element(counts.begin(), counts.end(), byCount);
    const QRgb backgroundRgb = background->first;
    counts.erase(background);
    const auto text = std::max_element(counts.begin(), counts.end(), byCount);
    return {text == counts.end() ? QColor(backgroundRgb) : QColor(text->first),
            QColor(backgroundRgb)};
}

QImage picture(QWidget *widget, const QRect &area)
{
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// A cell's inside, without its grid lines and raised edges.
QRect cellInside(const TStringGrid *grid, QPoint cell)
{
    return grid->gridGeometry().cellRect(cell).adjusted(2, 2, -3, -3);
}

} // namespace

// The heading, the answer and the grid's cells have colours of their own from the layout, chosen
// on a light window. On any theme they must read, in the hue the layout chose: the colours
// painted must have the contrast WCAG AA asks for.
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
    const TStringGrid *grid = form->StringGrid1;

    // The heading and the answer are large text, 21 px bold at 96 dpi (15.75 pt), for which
    // 3:1 is enough; the grid's 13 px are not.
    struct Patch
    {
        const char *what;
        QImage image;
        int hue;
        double required;
    };
    const Patch patches[] = {
        {"heading", picture(form->StaticText1, form->StaticText1->rect()), 0, 3.0},
        {"answer", picture(form->Label3, form->Label3->rect()), 120, 3.0},
        {"grid heading", picture(grid->viewport(), cellInside(grid, QPoint(1, 0))), 0, 4.5},
        {"grid index", picture(grid->viewport(), cellInside(grid, QPoint(0, 2))), 0, 4.5},
        {"grid value", picture(grid->viewport(), cellInside(grid, QPoint(1, 2))), 0, 4.5},
    };
    for (const Patch &patch : patches) {
        const TextOnBackground painted = measure(patch.image);
        const double ratio = contrastRatio(painted.text, painted.background);
        const QString found =
            u"%1: %2 on %3, %4:1"_s
                .arg(QLatin1String(patch.what), painted.text.name(), painted.background.name())
                .arg(ratio, 0, 'f', 2);
        QVERIFY2(ratio >= patch.required, qPrintable(found));
        QVERIFY2(painted.text.hsvSaturation() > 128, qPrintable(found));
        const int hueOff = std::abs(painted.text.hsvHue() - patch.hue);
        QVERIFY2(std::min(hueOff, 360 - hueOff) <= 4, qPrintable(found));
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
