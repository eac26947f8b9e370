// SPDX-License-Identifier: MIT
#include "ui/controls/button/buttonpictures.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/forms/dpiscaler.h"
#include "ui/forms/handlerguard.h"
#include "ui/forms/tform.h"

#include <QDialog>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

enum class Activation { Mouse, Space, Mnemonic };

using PixelTest = std::function<bool(QColor)>;

bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// Blue must lead both other channels by more than 80. The test palette's caption colour 0,0,160
// leads by 160 and counts, its disabled grey by 0 and does not. An edge pixel halfway to a face of
// 240,240,240 is 120,120,200, leads by exactly 80 and does not count either.
bool isCaptionBlue(QColor c)
{
    return c.blue() - std::max(c.red(), c.green()) > 80;
}

// Saturation and value run from 0 to 255. The first limit drops greys, the second near-black
// pixels, whose saturation can be high although no colour is seen.
bool isColourful(QColor c)
{
    return c.hsvSaturation() > 80 && c.value() > 60;
}

bool isGreen(QColor c)
{
    return isColourful(c) && c.hsvHue() > 60 && c.hsvHue() < 180;
}

// The smallest rectangle holding every pixel of image that passes test.
QRect bounds(const QImage &image, const PixelTest &test)
{
    // Uniting with a null rectangle yields the other one, so the first hit becomes the result.
    // Without a hit it stays null, and count() over it visits no pixel.
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y))) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// Both ends of the area are included, as QRect's right() and bottom() are the last column and row
// inside it. The area must lie within the image.
int count(const QImage &image, const QRect &area, const PixelTest &test)
{
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            found += test(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return found;
}

QImage rendered(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the ink of text starts and ends relative to the box that the font metrics give it, so
// that positions measured on ink can be turned back into positions of that box. Drawn in the
// button's colours, as faint edge pixels count as ink or not by their contrast with the face.
QMargins inkInset(const QFont &font, const QPalette &palette, const QString &text)
{
    // TextShowMnemonic keeps the ampersand out of the measured width; the drawing below uses the
    // same flag, so both describe the same text.
    const QSize box = QFontMetrics(font).size(Qt::TextShowMnemonic, text);
    const int room = 10; // for ink that overhangs the box
    QImage image(box + QSize(2 * room, 0), QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Button));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(QRect(QPoint(room, 0), box), Qt::AlignCenter | Qt::TextShowMnemonic, text);
    painter.end();
    // The box was drawn `room` pixels from the left edge; shifting back makes its left edge column
    // 0. Ink that overhangs the box on the left then gets a negative position.
    const QRect ink = bounds(image, isCaptionBlue).translated(-room, 0);
    // In a box 50 px wide the last column is 49, so ink ending at column 47 gives a right inset of
    // 2. Overhanging ink gives a negative inset.
    return {ink.left(), 0, box.width() - 1 - ink.right(), 0};
}

// A picture whose every pixel is red, so its place shows exactly in a rendering.
QIcon redSquare()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 160));
    // The call above sets the colour for all groups, so the disabled one must be replaced after
    // it.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
    return palette;
}

// Sets the properties first and calls loaded() last, as after reading a layout; captionByKind()
// checks the caption that results. The window owns the button. Its place, up to 208 by 38, fits
// the 240 by 60 window of showActive().
TBitBtn *loadedButton(QWidget *window, TBitBtn::TBitBtnKind kind, const QString &caption = {},
                      bool defaultCaption = true)
{
    auto *button = new TBitBtn(window);
    button->setKind(kind);
    button->setText(caption);
    button->setDefaultCaption(defaultCaption);
    button->setGeometry(8, 8, 200, 30);
    button->loaded();
    return button;
}

// Keyboard shortcuts and focus need an active window, so callers verify the result before they
// send input.
bool showActive(QWidget &window)
{
    window.resize(240, 60);
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void activate(TBitBtn *button, Activation how)
{
    switch (how) {
    case Activation::Mouse:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Activation::Space:
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case Activation::Mnemonic:
        // The key is taken from the caption now shown, so it fits stored captions and those from
        // the kind. It goes to the window, not the button, so that the shortcut itself is tested.
        // The caption must contain an ampersand.
        QTest::keySequence(button->window(), QKeySequence::mnemonic(button->text()));
        break;
    }
}

void addActivationRows()
{
    QTest::addColumn<Activation>("how");
    QTest::newRow("mouse") << Activation::Mouse;
    QTest::newRow("space") << Activation::Space;
    QTest::newRow("alt+letter") << Activation::Mnemonic;
}

} // namespace

class TstTBitBtn : public QObject
{
    Q_OBJECT

  private slots:
    void cleanup();

    void captionByKind_data();
    void captionByKind();
    void picturesAreDrawnAtEachSize_data();
    void picturesAreDrawnAtEachSize();
    void otherSizesScaleTheNearestDrawing_data();
    void otherSizesScaleTheNearestDrawing();
    void missingPictureIsNoError();
    void kindPictureFollowsGlyphSize();

    void modalResultIsRecordedBeforeHandler_data();
    void modalResultIsRecordedBeforeHandler();
    void closeKindClosesWindowOnly_data();
    void closeKindClosesWindowOnly();
    void mnemonicClicksOnlyWhileEnabled_data();
    void mnemonicClicksOnlyWhileEnabled();
    void enterAndEscapeClickNothing_data();
    void enterAndEscapeClickNothing();
    void handlerErrorIsParked();

    void glyphLeftOfCaptionCentredTogether_data();
    void glyphLeftOfCaptionCentredTogether();
    void disabledGreysPictureAndCaption();
};

void TstTBitBtn::cleanup()
{
    // A failed test may leave an error parked; the next test must start without one.
    try {
        // Rethrowing also takes the error out of the guard, which handlerErrorIsParked() checks
        // with a second call.
        HandlerGuard::rethrowPending();
    } catch (...) {
    }
}

// A stored caption wins whatever defaultCaption says. The kind's own caption appears only when
// nothing is stored and defaultCaption is set; bkCustom has none to give, so it stays empty.
void TstTBitBtn::captionByKind_data()
{
    QTest::addColumn<TBitBtn::TBitBtnKind>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultCaption");
    QTest::addColumn<QString>("shown");

    QTest::newRow("close, from kind") << TBitBtn::bkClose << QString() << true << u"&Close"_s;
    QTest::newRow("retry, from kind") << TBitBtn::bkRetry << QString() << true << u"&Retry"_s;
    QTest::newRow("ok, from kind") << TBitBtn::bkOK << QString() << true << u"&OK"_s;
    QTest::newRow("yes to all, from kind")
        << TBitBtn::bkYesToAll << QString() << true << u"Yes to &All"_s;
    QTest::newRow("ok, stored wins") << TBitBtn::bkOK << u"Suchen"_s << false << u"Suchen"_s;
    QTest::newRow("yes to all, stored wins over default")
        << TBitBtn::bkYesToAll << u"Zahlenfeld zufällig festlegen"_s << true
        << u"Zahlenfeld zufällig festlegen"_s;
    QTest::newRow("retry, no default caption")
        << TBitBtn::bkRetry << QString() << false << QString();
    QTest::newRow("custom has none") << TBitBtn::bkCustom << QString() << true << QString();
}

void TstTBitBtn::captionByKind()
{
    QFETCH(TBitBtn::TBitBtnKind, kind);
    QFETCH(QString, stored);
    QFETCH(bool, defaultCaption);
    QFETCH(QString, shown);

    QWidget window;
    const TBitBtn *button = loadedButton(&window, kind, stored, defaultCaption);
    QCOMPARE(button->text(), shown);
}

void TstTBitBtn::picturesAreDrawnAtEachSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    for (const QString &name : {u"btn_ok"_s, u"btn_all"_s, u"btn_retry"_s, u"btn_close"_s}) {
        for (const int size : {16, 24, 32}) {
            QTest::addRow("%s %d", qPrintable(name), size) << name << size;
        }
    }
}

void TstTBitBtn::picturesAreDrawnAtEachSize()
{
    QFETCH(QString, name);
    QFETCH(int, size);

    const QImage picture = ButtonPictures::load(name, size).toImage();
    QCOMPARE(picture.size(), QSize(size, size));
    QVERIFY(picture.hasAlphaChannel());
    // A picture on a transparent ground: see-through corner, coloured middle.
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    // The limit grows with the size: a 16 px picture needs more than 16 coloured pixels out of
    // 256, so a blank or grey picture fails.
    QVERIFY(count(picture, picture.rect(), isColourful) > size);
}

void TstTBitBtn::otherSizesScaleTheNearestDrawing_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("between 16 and 24") << 20;
    QTest::newRow("above 32") << 48;
    QTest::newRow("below 16") << 12;
}

void TstTBitBtn::otherSizesScaleTheNearestDrawing()
{
    QFETCH(int, size);
    // The size asked for must come back exactly, also where it lies between, above or below the
    // drawn sizes; which drawing was scaled is not checked here.
    QCOMPARE(ButtonPictures::load(u"btn_retry", size).size(), QSize(size, size));
}

void TstTBitBtn::missingPictureIsNoError()
{
    // Must come before the load: from here on any warning fails the test, so the null pixmap has
    // to be returned silently.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QVERIFY(ButtonPictures::load(u"btn_none", 16).isNull());
}

void TstTBitBtn::kindPictureFollowsGlyphSize()
{
    QWidget window;
    TBitBtn *button = loadedButton(&window, TBitBtn::bkRetry);
    QCOMPARE(button->icon().availableSizes(), QList<QSize>{QSize(16, 16)});

    // The window scales after the layout is loaded: the picture must be taken again.
    button->scaleTo(DpiScaler(96, 192));
    // 16 px scaled from 96 to 192 dpi makes 32. The single available size shows that the icon
    // holds a picture of that size and did not keep the 16 px one.
    QCOMPARE(button->icon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(button->iconSize(), QSize(32, 32));
}

void TstTBitBtn::modalResultIsRecordedBeforeHandler_data()
{
    addActivationRows();
}

void TstTBitBtn::modalResultIsRecordedBeforeHandler()
{
    QFETCH(Activation, how);

    TForm window;
    // The ampersand gives the alt+letter row its key.
    TBitBtn *button = loadedButton(&window, TBitBtn::bkYesToAll, u"Zahlenfeld &zufällig"_s);
    button->setModalResult(10);
    QList<int> seenByHandler;
    // The handler notes the window's result at the moment it runs, so the list holds 10 only if
    // the result was set before. The exact comparison also rules out a second click.
    connect(button, &TBitBtn::OnClick, &window, [&] { seenByHandler << window.ModalResult(); });
    QVERIFY(showActive(window));

    activate(button, how);
    // Waits, because after a shortcut the click follows the press later.
    QTRY_COMPARE(seenByHandler, QList<int>{10});
    QVERIFY(window.isVisible());
}

void TstTBitBtn::closeKindClosesWindowOnly_data()
{
    addActivationRows();
}

void TstTBitBtn::closeKindClosesWindowOnly()
{
    QFETCH(Activation, how);

    TForm window;
    TBitBtn *button = loadedButton(&window, TBitBtn::bkClose);
    // A result other than 0 makes the last check meaningful: the window must still have 0 after
    // closing, so this kind neither passes its result on nor runs the handler.
    button->setModalResult(11);
    QSignalSpy handler(button, &TBitBtn::OnClick);
    QVERIFY(showActive(window));

    activate(button, how);
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(handler.count(), 0);
    QCOMPARE(window.ModalResult(), 0);
}

void TstTBitBtn::mnemonicClicksOnlyWhileEnabled_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    QTest::newRow("enabled") << true << 1;
    QTest::newRow("disabled") << false << 0;
}

void TstTBitBtn::mnemonicClicksOnlyWhileEnabled()
{
    QFETCH(bool, enabled);
    QFETCH(int, clicks);

    QWidget window;
    // The kind supplies the caption "&Retry", hence Alt+R below.
    TBitBtn *button = loadedButton(&window, TBitBtn::bkRetry);
    button->setEnabled(enabled);
    QSignalSpy handler(button, &TBitBtn::OnClick);
    QVERIFY(showActive(window));

    QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier);
    // The shortcut is delivered at once and presses the button; the click follows the press.
    QCOMPARE(button->isDown(), enabled);
    // In the disabled row the count of 0 matches at the first look, so it is the check of isDown()
    // above that shows no click is on its way.
    QTRY_COMPARE(handler.count(), clicks);
}

void TstTBitBtn::enterAndEscapeClickNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("return") << Qt::Key_Return;
    QTest::newRow("enter") << Qt::Key_Enter;
    QTest::newRow("escape") << Qt::Key_Escape;
}

void TstTBitBtn::enterAndEscapeClickNothing()
{
    QFETCH(Qt::Key, key);

    // A dialog would make a focused push button its default one; this button must not be.
    QDialog window;
    TBitBtn *button = loadedButton(&window, TBitBtn::bkOK, u"Suchen"_s);
    // Watches clicked() rather than OnClick, so that a click is seen even if it would not reach
    // the handler.
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QVERIFY(showActive(window));
    button->setFocus();

    QTest::keyClick(button, key);
    QCOMPARE(clicks.count(), 0);
    // A button left down could still click later, after the count was taken.
    QVERIFY(!button->isDown());
}

void TstTBitBtn::handlerErrorIsParked()
{
    TForm window;
    TBitBtn *button = loadedButton(&window, TBitBtn::bkOK, u"Suchen"_s);
    button->setModalResult(1);
    // Qt does not support exceptions thrown through its event delivery, so the error must not
    // leave mouseClick() below; it has to wait in the guard until rethrowPending().
    connect(button, &TBitBtn::OnClick, &window,
            [] { throw std::runtime_error("\"x\" is an invalid integer"); });
    QVERIFY(showActive(window));

    QTest::mouseClick(button, Qt::LeftButton);
    // The result stands although the handler failed, since it is recorded before the handler runs.
    QCOMPARE(window.ModalResult(), 1);
    try {
        HandlerGuard::rethrowPending();
        QFAIL("the handler's error was not parked");
    } catch (const std::runtime_error &error) {
        QCOMPARE(error.what(), "\"x\" is an invalid integer");
    }
    // The error is handed over once; a second call finds nothing.
    QVERIFY_THROWS_NO_EXCEPTION(HandlerGuard::rethrowPending());
}

void TstTBitBtn::glyphLeftOfCaptionCentredTogether_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("glyphSize");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("buttonSize");
    QTest::newRow("16, short caption") << 96 << 16 << u"&Retry"_s << QSize(159, 30);
    QTest::newRow("16, long caption")
        << 96 << 16 << u"Zahlenfeld zufällig festlegen"_s << QSize(200, 30);
    // At twice the density the picture doubles from 16 to 32 px, but the gap expected below stays
    // 4.
    QTest::newRow("32, gap not scaled") << 192 << 32 << u"Suchen"_s << QSize(400, 60);
}

void TstTBitBtn::glyphLeftOfCaptionCentredTogether()
{
    QFETCH(int, dpi);
    QFETCH(int, glyphSize);
    QFETCH(QString, caption);
    QFETCH(QSize, buttonSize);

    QWidget window;
    TBitBtn *button = loadedButton(&window, TBitBtn::bkCustom, caption);
    // bkCustom leaves the picture to the test. Resizing comes after scaling, so that the button
    // has exactly the row's size.
    button->scaleTo(DpiScaler(96, dpi));
    button->setIcon(redSquare());
    button->setPalette(testPalette());
    button->resize(buttonSize);

    const QImage image = rendered(*button);
    const QRect glyph = bounds(image, isRed);
    const QRect ink = bounds(image, isCaptionBlue);
    const QMargins inset = inkInset(button->font(), button->palette(), caption);
    // Turns ink positions back into the caption's box: ink starting at column 61 with an inset of
    // 1 means a box starting at 60.
    const int captionLeft = ink.left() - inset.left();
    const int captionRight = ink.right() + inset.right();

    QCOMPARE(glyph.size(), QSize(glyphSize, glyphSize));
    // right() is the picture's last column, hence the 1: a picture ending at 55 and a caption box
    // starting at 60 leave columns 56 to 59, a gap of 4.
    QCOMPARE(captionLeft - glyph.right() - 1, 4);
    // One pixel of difference is allowed because the space left may be odd: a group 60 px wide in
    // a button of 159 leaves 99, split into 49 and 50.
    QVERIFY2(qAbs(glyph.left() - (image.width() - 1 - captionRight)) <= 1,
             qPrintable(u"free space left %1, right %2"_s.arg(glyph.left())
                            .arg(image.width() - 1 - captionRight)));
    QVERIFY(qAbs(glyph.top() - (image.height() - 1 - glyph.bottom())) <= 1);
}

void TstTBitBtn::disabledGreysPictureAndCaption()
{
    QWidget window;
    TBitBtn *button = loadedButton(&window, TBitBtn::bkOK, u"Suchen"_s);
    button->setPalette(testPalette());

    const QImage enabled = rendered(*button);
    button->setEnabled(false);
    const QImage disabled = rendered(*button);

    // The picture's place is found in the enabled rendering, as the disabled one must have no
    // colour to find it by. Both renderings have the same size, so the areas fit either.
    const QRect glyph = bounds(enabled, isGreen);
    // Inside the frame, right of the picture.
    const QRect caption(QPoint(glyph.right() + 2, 4), enabled.rect().bottomRight() - QPoint(4, 4));
    // The palette's disabled grey of 150 passes, while a face with a value of 190 or more does
    // not. Counting such pixels shows that the caption is still drawn and did not merely lose its
    // blue.
    const auto isDisabledText = [](QColor c) { return c.hsvSaturation() < 20 && c.value() < 190; };
    QVERIFY(count(enabled, glyph, isColourful) > 16);
    QCOMPARE(count(disabled, glyph, isColourful), 0);
    QVERIFY(count(enabled, caption, isCaptionBlue) > 16);
    QCOMPARE(count(disabled, caption, isCaptionBlue), 0);
    QVERIFY(count(disabled, caption, isDisabledText) > 16);
}

// Creates the QApplication that widgets need before the tests run.
QTEST_MAIN(TstTBitBtn)
#include "tst_tbitbtn.moc"
