// SPDX-License-Identifier: MIT
#include "ui/controls/groupbox/tgroupbox.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor Background(240, 240, 240);
const QColor CaptionColour(0, 0, 0);

// The bounds of the caption's pixels.
struct Ink
{
    int left = INT_MAX;
    int right = -1;
    int top = INT_MAX;
    int bottom = -1;
};

// The group box of the window's "Eingabeparameter" at the density the test runs at, on a parent
// with a background of its own.
struct Fixture
{
    explicit Fixture(const QString &styleName)
        : style(QStyleFactory::create(styleName)), parent(std::make_unique<QWidget>())
    {
        const int dpi = parent->logicalDpiX();
        QPalette palette = parent->palette();
        palette.setColor(QPalette::Window, Background);
        palette.setColor(QPalette::WindowText, CaptionColour);
        parent->setPalette(palette);
        parent->resize(300 * dpi / 96, 200 * dpi / 96);
        box = new TGroupBox(parent.get());
        box->setStyle(style.get());
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(12 * dpi / 96);
        font.setStyleStrategy(QFont::NoAntialias);
        box->setFont(font);
        box->setTitle(u"Eingabeparameter"_s);
        box->setGeometry(0, 0, 229 * dpi / 96, 185 * dpi / 96);
    }

    QImage render() const
    {
        QImage image(box->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        box->render(&image);
        return image;
    }

    std::unique_ptr<QStyle> style;
    std::unique_ptr<QWidget> parent;
    TGroupBox *box = nullptr;
};

bool isBackground(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == Background;
}

// The topmost row in which the frame's left edge shows.
int frameTop(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 4; ++x) {
            if (!isBackground(image, x, y)) {
                return y;
            }
        }
    }
    return -1;
}

Ink captionInk(const QImage &image, int rows)
{
    Ink ink;
    for (int y = 0; y < rows; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            if (image.pixelColor(x, y) == CaptionColour) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

} // namespace

// Runs at the density the test is started with (QT_FONT_DPI), given again in
// ELEMENTSUCHE_TEST_DPI so that a platform ignoring it cannot pass unnoticed.
class TstTGroupBox : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void captionIsSetIntoTheFramesTopEdge_data();
    void captionIsSetIntoTheFramesTopEdge();
    void fusionFrameLoadsNoImagePlugin();

  private:
    int m_dpi = 96;
};

void TstTGroupBox::initTestCase()
{
    m_dpi = qEnvironmentVariableIntValue("ELEMENTSUCHE_TEST_DPI");
    if (m_dpi == 0) {
        m_dpi = 96;
    }
    QCOMPARE(QWidget().logicalDpiX(), m_dpi);
}

void TstTGroupBox::captionIsSetIntoTheFramesTopEdge_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("fusion") << u"Fusion"_s;
    QTest::newRow("windows") << u"Windows"_s;
}

void TstTGroupBox::captionIsSetIntoTheFramesTopEdge()
{
    QFETCH(QString, style);
    const Fixture fixture(style);
    const QImage image = fixture.render();
    const int textHeight = QFontMetrics(fixture.box->font()).height();

    // The line runs level with the caption's middle, and the caption reaches above and below it.
    const int line = frameTop(image);
    QVERIFY2(std::abs(line - textHeight / 2) <= 1, qPrintable(QString::number(line)));
    const Ink ink = captionInk(image, textHeight);
    QVERIFY(ink.top < line);
    QVERIFY(ink.bottom > line + 1);
    // Indented from the frame's left edge.
    QVERIFY(ink.left >= 4 * m_dpi / 96);

    // The caption stands in a gap of the line, a little wider than its text, on the parent's
    // background; the line goes on either side of it.
    const auto inGap = [&image, line](int x) {
        return isBackground(image, x, line) || image.pixelColor(x, line) == CaptionColour;
    };
    int gapLeft = ink.left - 1;
    while (gapLeft > 0 && inGap(gapLeft - 1)) {
        --gapLeft;
    }
    int gapRight = ink.right + 1;
    while (gapRight < image.width() - 1 && inGap(gapRight + 1)) {
        ++gapRight;
    }
    QVERIFY2(gapLeft < ink.left && gapRight > ink.right && gapLeft > 0,
             qPrintable(u"gap %1..%2, ink %3..%4"_s.arg(gapLeft).arg(gapRight).arg(ink.left).arg(
                 ink.right)));
    QVERIFY(ink.left - gapLeft <= 6 * m_dpi / 96);
    QVERIFY(gapRight - ink.right <= 6 * m_dpi / 96);
    for (int y = 0; y < textHeight; ++y) {
        QVERIFY(isBackground(image, ink.left - 1, y));
        QVERIFY(isBackground(image, ink.right + 1, y));
    }
    for (int x = gapRight + 1; x < image.width() - 4; ++x) {
        QVERIFY2(!isBackground(image, x, line), qPrintable(QString::number(x)));
    }
    // Nothing of the frame above its line.
    for (int y = 0; y < line; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QVERIFY(isBackground(image, x, y) || image.pixelColor(x, y) == CaptionColour);
        }
    }
}

// Fusion's own group frame is a picture, and reading it maps every image plugin into the process.
void TstTGroupBox::fusionFrameLoadsNoImagePlugin()
{
    Fixture(u"Fusion"_s).render();
    QFile maps(u"/proc/self/maps"_s);
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("/imageformats/"));
}

QTEST_MAIN(TstTGroupBox)
#include "tst_tgroupbox.moc"
