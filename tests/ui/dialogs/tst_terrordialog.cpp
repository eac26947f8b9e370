// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "dialoganswerer.h"
#include "expectedreport.h"
#include "testdensity.h"
#include "ui/dialogs/terrordialog.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;

class TstTErrorDialog : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void text_data();
    void text();
    void showsTheReportUnderEveryButtonOrderRule_data();
    void showsTheReportUnderEveryButtonOrderRule();
    void abortIsTheOtherButton();
    void looksLikeQMessageBox_data();
    void looksLikeQMessageBox();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void staysOnTheScreenAsItRefits();
    void textIsOnTheBusOnce_data();
    void textIsOnTheBusOnce();
    void longMessagesAreShortenedInTheMiddle_data();
    void longMessagesAreShortenedInTheMiddle();
    void quotationKeepsItsOwnDirection_data();
    void quotationKeepsItsOwnDirection();
    void keepsItsSizeWhenAskedToMaximise();
    void comesBackFromTheTitleBarsButtons_data();
    void comesBackFromTheTitleBarsButtons();
    void answersKeysOfTheWindowItBlocks_data();
    void answersKeysOfTheWindowItBlocks();
};

namespace {

const QString Title = u"elementsuche"_s;
const QString Instructions =
    u"\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Abort to kill the program."_s;

// The desktop's rule for the order of a dialog's buttons, as the platform theme would give it.
class ButtonOrderStyle : public QProxyStyle
{
  public:
    explicit ButtonOrderStyle(QDialogButtonBox::ButtonLayout rule)
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s)), m_rule(rule)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonLayout) {
            return m_rule;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

  private:
    QDialogButtonBox::ButtonLayout m_rule;
};

QLabel *textLabel(const QMessageBox &box)
{
    return box.findChild<QLabel *>(u"qt_msgbox_label"_s);
}

QLabel *iconLabel(const QMessageBox &box)
{
    return box.findChild<QLabel *>(u"qt_msgboxex_icon_label"_s);
}

// What the toolkit's own box for the text looks like, in the screen's pixels.
struct Look
{
    QSize box;
    int icon = 0;
    QSize ok;
    QSize abort;
    QMargins margins;
};

// Within a tenth of the yardstick, each way.
bool roughly(const QSize &size, const QSize &yardstick)
{
    const auto near = [](int value, int expected) {
        return std::abs(value - expected) * 10 <= expected;
    };
    return near(size.width(), yardstick.width()) && near(size.height(), yardstick.height());
}

QSize sizeIn(const QString &text)
{
    const QStringList sides = text.split(u'x');
    return QSize(sides.value(0).toInt(), sides.value(1).toInt());
}

// The look of the toolkit's own box for the same report, shown by a program that leaves the
// toolkit its defaults, on the same screen at the resolution of this test: the toolkit then
// scales the whole box by the resolution over 96 dpi.
Look plainBoxLook(const QString &text, int dpi)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &setting :
         {u"QT_ENABLE_HIGHDPI_SCALING"_s, u"QT_FONT_DPI"_s, u"QT_SCREEN_SCALE_FACTORS"_s}) {
        environment.remove(setting);
    }
    environment.insert(u"QT_SCALE_FACTOR"_s, QString::number(dpi / 96.0));
    QProcess yardstick;
    yardstick.setProcessEnvironment(environment);
    yardstick.start(QStringLiteral(PLAINMESSAGEBOX_PATH), {Title, text});
    // Only a hang ends this wait.
    QDeadlineTimer patience(std::chrono::minutes(2));
    while (!yardstick.canReadLine() && !patience.hasExpired() &&
           yardstick.state() != QProcess::NotRunning) {
        yardstick.waitForReadyRead(100);
    }
    const QString look = QString::fromUtf8(yardstick.readLine());
    yardstick.kill();
    yardstick.waitForFinished();
    static const QRegularExpression pattern(
        u"box (\\S+) icon (\\d+) ok (\\S+) abort (\\S+) margins (\\d+),(\\d+),(\\d+),(\\d+)"_s);
    const QRegularExpressionMatch parts = pattern.match(look);
    return {sizeIn(parts.captured(1)), parts.captured(2).toInt(), sizeIn(parts.captured(3)),
            sizeIn(parts.captured(4)),
            QMargins(parts.captured(5).toInt(), parts.captured(6).toInt(),
                     parts.captured(7).toInt(), parts.captured(8).toInt())};
}

QString sizeOf(const QWidget &widget)
{
    return u"%1x%2"_s.arg(widget.width()).arg(widget.height());
}

// Every text that the object and everything below it put on the desktop's accessibility bus
// (AT-SPI): their names, descriptions and the contents of those that are text.
void collectAccessibleTexts(QAccessibleInterface *iface, QStringList &texts)
{
    texts << iface->text(QAccessible::Name) << iface->text(QAccessible::Description);
    if (QAccessibleTextInterface *text = iface->textInterface()) {
        texts << text->text(0, text->characterCount());
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        collectAccessibleTexts(iface->child(i), texts);
    }
}

// The line's characters as a reader sees them from left to right, where the line is laid out as
// a paragraph that takes its direction from its text, as a label lays out its text: each character
// where its glyph stands. Formatting characters have none.
QString shownLeftToRight(const QString &line, const QFont &font)
{
    QTextLayout layout(line, font);
    layout.setTextOption(QTextOption());
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    QList<std::pair<qreal, QString>> characters;
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i).isLowSurrogate() || line.at(i).category() == QChar::Other_Format) {
            continue;
        }
        const int length = line.at(i).isHighSurrogate() ? 2 : 1;
        const QList<QGlyphRun> glyphs = textLine.glyphRuns(i, length);
        if (!glyphs.isEmpty() && !glyphs.first().positions().isEmpty()) {
            characters.append({glyphs.first().positions().first().x(), line.mid(i, length)});
        }
    }
    std::stable_sort(characters.begin(), characters.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QString shown;
    for (const auto &character : characters) {
        shown += character.second;
    }
    return shown;
}

// The leftmost column of the picture where the rows from top to bottom differ from its corner.
int leftmostInk(const QImage &picture, int top, int bottom)
{
    const QRgb background = picture.pixel(0, 0);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = top; y < bottom; ++y) {
            if (std::abs(qGray(picture.pixel(x, y)) - qGray(background)) > 64) {
                return x;
            }
        }
    }
    return picture.width();
}

} // namespace

void TstTErrorDialog::initTestCase()
{
    QCOMPARE(QWidget().logicalDpiX(), askedTestDensity());
}

void TstTErrorDialog::text_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("withoutFullStop")
        << "\"12a\" is an invalid integer" << u"\"12a\" is an invalid integer."_s + Instructions;
    QTest::newRow("withFullStop") << "Already said." << u"Already said."_s + Instructions;
    QTest::newRow("empty") << "" << Instructions;
    QTest::newRow("fullStopInsideTheQuotes")
        << "\"1.\" is an invalid integer" << u"\"1.\" is an invalid integer."_s + Instructions;
}

void TstTErrorDialog::text()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(TErrorDialog::textFor(message), text);
}

void TstTErrorDialog::showsTheReportUnderEveryButtonOrderRule_data()
{
    QTest::addColumn<QDialogButtonBox::ButtonLayout>("rule");
    QTest::newRow("generic") << QDialogButtonBox::WinLayout;
    QTest::newRow("gnome") << QDialogButtonBox::GnomeLayout;
    QTest::newRow("kde") << QDialogButtonBox::KdeLayout;
    QTest::newRow("macOS") << QDialogButtonBox::MacLayout;
}

// Caption, error icon, the text as it stands (never read as markup), and OK left of Abort.
void TstTErrorDialog::showsTheReportUnderEveryButtonOrderRule()
{
    QFETCH(QDialogButtonBox::ButtonLayout, rule);
    QApplication::setStyle(new ButtonOrderStyle(rule));
    const auto restoreStyle = qScopeGuard([] { QApplication::setStyle(u"Fusion"_s); });
    TErrorDialog dialog(u"demo"_s, u"\"<b>x\" is an invalid integer"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), u"demo"_s);
    QCOMPARE(dialog.icon(), QMessageBox::Critical);
    QCOMPARE(dialog.textFormat(), Qt::PlainText);
    QCOMPARE(dialog.text(), u"\"<b>x\" is an invalid integer."_s + Instructions);
    QCOMPARE(dialog.buttons().size(), 2);
    QPushButton *ok = buttonNamed(dialog, u"&OK"_s);
    QPushButton *abort = buttonNamed(dialog, u"Abort"_s);
    QVERIFY(ok && abort);
    QVERIFY(ok->mapTo(&dialog, QPoint()).x() + ok->width() <= abort->mapTo(&dialog, QPoint()).x());
    QCOMPARE(dialog.defaultButton(), ok);
    QVERIFY(ok->isDefault());
}

void TstTErrorDialog::abortIsTheOtherButton()
{
    TErrorDialog dialog(u"demo"_s, u"boom"_s);
    QVERIFY(!dialog.abortChosen());
    QTimer::singleShot(0, buttonNamed(dialog, u"Abort"_s), &QAbstractButton::click);
    dialog.exec();
    QVERIFY(dialog.abortChosen());
}

void TstTErrorDialog::looksLikeQMessageBox_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("short") << invalidIntegerMessage(u"12a"_s);
    // The first line of the text is 72 characters long.
    QTest::newRow("longLine") << invalidIntegerMessage(
        u"12345 12345 12345 12345 12345 12345 12345 12345"_s);
    // 159 characters of words.
    QTest::newRow("manyWords")
        << u"The quick brown fox jumps over the lazy dog while the five boxing wizards jump "
           "quickly and a wizard's job is to vex chumps quickly in fog at the old river inn."_s;
}

// Run at the resolution the test is started with, on a screen wide enough for the box: the
// dialog is as wide as the toolkit's own box for the same report (its line breaks with it), no
// taller, and its icon, margins and buttons are as large.
void TstTErrorDialog::looksLikeQMessageBox()
{
    QFETCH(QString, message);
    TErrorDialog dialog(Title, message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const Look plain = plainBoxLook(expectedReportText(message), dialog.logicalDpiX());
    QVERIFY(!plain.box.isEmpty());

    const QString sizes = u"%1 against %2x%3 at %4 dpi"_s.arg(sizeOf(dialog))
                              .arg(plain.box.width())
                              .arg(plain.box.height())
                              .arg(dialog.logicalDpiX());
    QVERIFY2(dialog.width() >= 0.9 * plain.box.width() &&
                 dialog.width() <= 1.35 * plain.box.width(),
             qPrintable(sizes));
    QVERIFY2(dialog.height() <= 1.15 * plain.box.height(), qPrintable(sizes));
    QCOMPARE(iconLabel(dialog)->width(), plain.icon);
    QCOMPARE(dialog.layout()->contentsMargins(), plain.margins);
    QVERIFY(roughly(buttonNamed(dialog, u"&OK"_s)->size(), plain.ok));
    QVERIFY(roughly(buttonNamed(dialog, u"Abort"_s)->size(), plain.abort));
}

void TstTErrorDialog::fitsTheScreen_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("invalidInteger") << invalidIntegerMessage(u"12a"_s);
    // The longest texts that are not shortened: one word each, without a place to break.
    QTest::newRow("255Ones") << invalidIntegerMessage(QString(255, u'1'));
    QTest::newRow("250Ws") << invalidIntegerMessage(QString(250, u'W'));
    // Shortened, and wide: neither end nor the ellipsis between them gives a place to break.
    QTest::newRow("hugeEllipses") << invalidIntegerMessage(QString(1 << 20, QChar(0x2026)));
}

// Run on the screens the test is started with: its window lies in the screen's free area, the
// buttons can be clicked, the title is not cut, and every line of the text lies inside the label,
// which scrolls where the box cannot show it all.
// A window manager may place the box while it is narrower than it becomes once the frame is
// known; the box that then grows at its next layout must not grow off the screen.
void TstTErrorDialog::staysOnTheScreenAsItRefits()
{
    TErrorDialog dialog(Title, u"handler failed"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = dialog.screen()->availableGeometry();
    dialog.move(area.right() - dialog.width() / 2, area.bottom() - dialog.height() / 2);
    QTRY_VERIFY(!area.contains(dialog.frameGeometry()));
    QCoreApplication::postEvent(&dialog, new QEvent(QEvent::LayoutRequest));
    QTRY_VERIFY2(
        area.contains(dialog.frameGeometry()),
        qPrintable(u"%1,%2"_s.arg(dialog.frameGeometry().x()).arg(dialog.frameGeometry().y())));
}

void TstTErrorDialog::fitsTheScreen()
{
    QFETCH(QString, message);
    TErrorDialog dialog(Title, message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = dialog.screen()->availableGeometry();
    const QRect frame = dialog.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(u"%1x%2 at %3,%4"_s.arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(frame.x())
                                                  .arg(frame.y())));
    for (const QString &name : {u"&OK"_s, u"Abort"_s}) {
        QPushButton *button = buttonNamed(dialog, name);
        QVERIFY(button->isVisible());
        QVERIFY(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint()), button->size())));
    }
    const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    QVERIFY(dialog.width() > titleMetrics.horizontalAdvance(Title));

    // Each line of the text, broken anywhere, needs at least its width over the label's width
    // lines: so much height at least must the label have.
    QLabel *label = textLabel(dialog);
    QVERIFY(label->isVisible());
    const QFontMetrics metrics(label->font());
    const int labelWidth = label->contentsRect().width();
    int lines = 0;
    for (const QString &line : dialog.text().split(u"\r\n"_s)) {
        lines += std::max(1, (metrics.horizontalAdvance(line) + labelWidth - 1) / labelWidth);
    }
    QVERIFY2(label->contentsRect().height() >= lines * metrics.lineSpacing(),
             qPrintable(u"%1 lines in %2 px"_s.arg(lines).arg(label->height())));
    auto *textArea = dialog.findChild<QScrollArea *>();
    if (!textArea) {
        QVERIFY(dialog.rect().contains(QRect(label->mapTo(&dialog, QPoint()), label->size())));
        return;
    }
    // The text scrolls to its end, with a scroll bar exactly where it needs more height than it
    // has at the area's width.
    QVERIFY(dialog.rect().contains(textArea->geometry()));
    QCOMPARE(label->width(), textArea->viewport()->width());
    const int hidden = label->height() - textArea->viewport()->height();
    QCOMPARE(textArea->verticalScrollBar()->maximum(), std::max(hidden, 0));
    QCOMPARE(textArea->verticalScrollBar()->isVisible(), hidden > 0);
    if (lines * metrics.lineSpacing() > textArea->viewport()->height()) {
        QVERIFY(textArea->verticalScrollBar()->isVisible());
    }
}

void TstTErrorDialog::textIsOnTheBusOnce_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("short") << invalidIntegerMessage(u"12a"_s);
    QTest::newRow("unbreakable") << invalidIntegerMessage(QString(255, u'W'));
    QTest::newRow("huge") << invalidIntegerMessage(QString::fromLatin1(mebibyteOf("0123456789")));
}

// What a screen reader can read of the dialog: its text once, never the megabytes of a huge
// message.
void TstTErrorDialog::textIsOnTheBusOnce()
{
    QFETCH(QString, message);
    TErrorDialog dialog(Title, message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList texts;
    collectAccessibleTexts(QAccessible::queryAccessibleInterface(&dialog), texts);
    QCOMPARE(texts.filter(u"Press Abort to kill the program."_s).size(), 1);
    QCOMPARE(texts.filter(u"invalid integer"_s).size(), 1);
    QVERIFY2(texts.join(QString()).size() < 1000,
             qPrintable(QString::number(texts.join(QString()).size())));
}

void TstTErrorDialog::longMessagesAreShortenedInTheMiddle_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    const QString cut = u"\u2026\r\n"_s;
    const QString end = u"\" is an invalid integer"_s;
    const QByteArray quotedEnd = "\" is an invalid integer";
    QTest::newRow("atTheLimit") << QByteArray(300, '7') << QString(300, u'7');
    QTest::newRow("longestTheParserReads")
        << '"' + QByteArray(255, '7') + quotedEnd << u'"' + QString(255, u'7') + end;
    QTest::newRow("overTheLimit") << QByteArray(301, '7')
                                  << QString(40, u'7') + cut + QString(40, u'7');
    QTest::newRow("hugeDigits") << '"' + mebibyteOf("0123456789") + quotedEnd
                                << u"\"012345678901234567890123456789012345678"_s + cut +
                                       u"34567890123456789"_s + end;
    // Two bytes each in UTF-8.
    QTest::newRow("umlauts") << '"' + QByteArray("\xc3\xa4").repeated(2000) + quotedEnd
                             << u'"' + QString(39, u'\u00e4') + cut + QString(17, u'\u00e4') + end;
    // Each invalid byte reads as a replacement character.
    QTest::newRow("invalidBytes") << '"' + QByteArray(3000, '\xff') + quotedEnd
                                  << u'"' + QString(39, QChar::ReplacementCharacter) + cut +
                                         QString(17, QChar::ReplacementCharacter) + end;
    // Four bytes and two units each: the ends of a long one are read from inside a character.
    const QString grin = u"\U0001F600"_s;
    QTest::newRow("emoji") << '"' + QByteArray("\xf0\x9f\x98\x80").repeated(1001) + quotedEnd
                           << u'"' + grin.repeated(39) + cut + grin.repeated(17) + end;
    QTest::newRow("emojiAfterOneByte")
        << "x\"" + QByteArray("\xf0\x9f\x98\x80").repeated(1001) + '!' + quotedEnd
        << u"x\""_s + grin.repeated(38) + cut + grin.repeated(16) + u'!' + end;
    // Three units each: a letter with two marks is one character.
    const QString marked = u"a\u0301\u0323"_s;
    QTest::newRow("marks") << '"' + marked.repeated(100).toUtf8() + quotedEnd
                           << u'"' + marked.repeated(39) + cut + marked.repeated(17) + end;
    // Five units each: 40 of them would be 200 units, and an end takes at most 160.
    const QString coder = u"\U0001F469\u200D\U0001F4BB"_s;
    QTest::newRow("emojiSequences") << '"' + coder.repeated(100).toUtf8() + quotedEnd
                                    << u'"' + coder.repeated(31) + cut + coder.repeated(17) + end;
    QTest::newRow("firstCharacterUnderAPileOfMarks")
        << '"' + QString(1000, u'\u0301').toUtf8() + marked.repeated(100).toUtf8()
        << cut + marked.repeated(40);
}

// The message comes as the error's UTF-8 bytes or as text: either way the dialog shows its two
// ends, cut between characters.
void TstTErrorDialog::longMessagesAreShortenedInTheMiddle()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    const QString expected = shown + (shown.endsWith(u'.') ? QString() : u"."_s) + Instructions;
    const std::string_view bytes(message.constData(), std::size_t(message.size()));
    QCOMPARE(TErrorDialog(Title, TErrorDialog::messageFromUtf8(bytes)).text(), expected);
    QCOMPARE(TErrorDialog(Title, QString::fromUtf8(message)).text(), expected);
}

void TstTErrorDialog::quotationKeepsItsOwnDirection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shownLines");
    const QString end = u"\" is an invalid integer."_s;
    // Hebrew: shalom, and its letters in the order they are seen from the left.
    const QString shalom = u"\u05E9\u05DC\u05D5\u05DD"_s;
    const QString shalomSeen = u"\u05DD\u05D5\u05DC\u05E9"_s;
    const QString alef = u"\u05D0"_s;
    QTest::newRow("rightToLeft") << shalom + u" 12"_s << QStringList{u"\"12 "_s + shalomSeen + end};
    QTest::newRow("rightToLeftFirst")
        << shalom + u" abc"_s << QStringList{u"\"abc "_s + shalomSeen + end};
    QTest::newRow("leftToRightFirst")
        << u"abc "_s + shalom << QStringList{u"\"abc "_s + shalomSeen + end};
    // The text's own override turns its letters around, and no further.
    QTest::newRow("override") << u"\u202Eabc"_s << QStringList{u"\"cba"_s + end};
    QTest::newRow("overrideAfterAStrayIsolateEnd")
        << u"\u2069\u202Eabc"_s << QStringList{u"\"cba"_s + end};
    QTest::newRow("overrideInAnIsolateOfItsOwn")
        << u"\u2066\u202Eabc\u2069def"_s << QStringList{u"\"cbadef"_s + end};
    // Shortened: each line is a paragraph of its own.
    QTest::newRow("shortened") << alef.repeated(2000)
                               << QStringList{u"\"\u2026"_s + alef.repeated(39),
                                              alef.repeated(17) + end};
}

// The report stays an English sentence from left to right, aligned left, with what it quotes
// shown as a text of its own direction between the quotes.
void TstTErrorDialog::quotationKeepsItsOwnDirection()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shownLines);
    TErrorDialog dialog(Title, invalidIntegerMessage(text));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLabel *label = textLabel(dialog);
    const QStringList paragraphs = dialog.text().split(u"\r\n"_s);
    QStringList shown;
    for (const QString &line : paragraphs.first(shownLines.size())) {
        shown << shownLeftToRight(line, label->font());
    }
    QCOMPARE(shown, shownLines);

    // The first line begins where the last one begins, however long each is.
    const QImage picture = label->grab().toImage();
    const QRect lines = label->contentsRect();
    const int lineHeight = label->fontMetrics().lineSpacing();
    const int first = leftmostInk(picture, lines.top(), lines.top() + lineHeight);
    const int last = leftmostInk(picture, lines.bottom() - lineHeight, lines.bottom());
    QVERIFY2(std::abs(first - last) <= label->fontMetrics().averageCharWidth(),
             qPrintable(u"first line from %1, last from %2"_s.arg(first).arg(last)));
}

// Where the toolkit draws the title bar itself, it offers to maximise whatever the flags say.
void TstTErrorDialog::keepsItsSizeWhenAskedToMaximise()
{
    TErrorDialog dialog(Title, invalidIntegerMessage(u"12a"_s));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(
        !(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(dialog.minimumSize(), dialog.size());
    QCOMPARE(dialog.maximumSize(), dialog.size());
    const QSize size = dialog.size();
    dialog.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_COMPARE(dialog.windowHandle()->windowStates(), Qt::WindowNoState);
    QCOMPARE(dialog.windowState(), Qt::WindowNoState);
    QCOMPARE(dialog.size(), size);
}

void TstTErrorDialog::comesBackFromTheTitleBarsButtons_data()
{
    QTest::addColumn<Qt::WindowState>("asked");
    QTest::addColumn<bool>("mainWindowMinimised");
    QTest::addColumn<bool>("shownAnew");
    QTest::addColumn<Qt::WindowStates>("left");
    QTest::newRow("minimised alone")
        << Qt::WindowMinimized << false << true << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("minimised with its main window")
        << Qt::WindowMinimized << true << false << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("maximised") << Qt::WindowMaximized << false << true
                               << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("full screen") << Qt::WindowFullScreen << false << true
                                 << Qt::WindowStates(Qt::WindowNoState);
}

// Where the toolkit draws the title bar itself, it offers to minimise and maximise whatever the
// flags say (Wayland). A compositor that hides the box on request has no way to show it again,
// and one that restores it from maximised may leave it elsewhere: the box is shown anew, as large
// as before, and still waits for its answer. Minimised with the main window, the box is the
// window manager's to show again with it.
void TstTErrorDialog::comesBackFromTheTitleBarsButtons()
{
    QFETCH(Qt::WindowState, asked);
    QFETCH(bool, mainWindowMinimised);
    QFETCH(bool, shownAnew);
    QFETCH(Qt::WindowStates, left);
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    if (mainWindowMinimised) {
        main.windowHandle()->setWindowStates(Qt::WindowMinimized);
        QTRY_VERIFY(main.isMinimized());
    }
    TErrorDialog dialog(Title, invalidIntegerMessage(u"12a"_s), &main);
    // While the box waits for its answer: a click on the title bar's button, then, once the box
    // has answered it (or after a patience that only ends a hang), a look at the box and a click
    // on OK.
    constexpr int PatienceTicks = 1000;
    int ticks = 0;
    bool hidden = false;
    bool settled = false;
    QString seen;
    QSize size;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, &dialog, [&] {
        QWindow *window = dialog.windowHandle();
        if (ticks++ == 0) {
            size = dialog.size();
            connect(window, &QWindow::visibleChanged, &dialog,
                    [&](bool visible) { hidden = hidden || !visible; });
            window->setWindowStates(asked);
            return;
        }
        seen = u"visible %1, states %2, hidden on the way %3"_s.arg(window->isVisible())
                   .arg(int(window->windowStates()))
                   .arg(hidden);
        settled = dialog.isVisible() && window->isVisible() && window->windowStates() == left &&
                  hidden == shownAnew;
        if (settled || ticks > PatienceTicks) {
            user.stop();
            buttonNamed(dialog, u"&OK"_s)->click();
        }
    });
    user.start();
    dialog.exec();
    QVERIFY2(!user.isActive(), "the box stopped waiting for its answer");
    QCOMPARE(dialog.clickedButton(), buttonNamed(dialog, u"&OK"_s));
    QVERIFY2(settled, qPrintable(seen));
    QCOMPARE(dialog.size(), size);
}

void TstTErrorDialog::answersKeysOfTheWindowItBlocks_data()
{
    QTest::addColumn<bool>("typedIntoMainWindow");
    QTest::addColumn<bool>("mainWindowActive");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("answer");
    QTest::newRow("Escape in the main window") << true << true << int(Qt::Key_Escape) << u"&OK"_s;
    QTest::newRow("Return in the main window") << true << true << int(Qt::Key_Return) << u"&OK"_s;
    // The keyboard is on the main window before the toolkit has made it the active one.
    QTest::newRow("Return in the main window not yet active")
        << true << false << int(Qt::Key_Return) << u"&OK"_s;
    QTest::newRow("Return on the dialog's Abort")
        << false << false << int(Qt::Key_Return) << u"Abort"_s;
    QTest::newRow("Escape on the dialog's Abort")
        << false << false << int(Qt::Key_Escape) << u"&OK"_s;
}

// A compositor that does not know the dialog as modal (mutter 43 on Wayland) gives the keyboard
// to the main window when it is clicked; the toolkit drops the keys of a window a modal dialog
// blocks.
void TstTErrorDialog::answersKeysOfTheWindowItBlocks()
{
    QFETCH(bool, typedIntoMainWindow);
    QFETCH(bool, mainWindowActive);
    QFETCH(int, key);
    QFETCH(QString, answer);
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    TErrorDialog dialog(Title, invalidIntegerMessage(u"12a"_s), &main);
    dialog.setModal(true);
    dialog.show();
    QTRY_VERIFY(dialog.isActiveWindow());
    QWindow *typedInto = dialog.windowHandle();
    if (typedIntoMainWindow) {
        typedInto = main.windowHandle();
    }
    if (mainWindowActive) {
        typedInto->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), typedInto);
    } else if (!typedIntoMainWindow) {
        buttonNamed(dialog, u"Abort"_s)->setFocus();
    }
    QTest::keyClick(typedInto, Qt::Key(key));
    QTRY_VERIFY(dialog.isHidden());
    QCOMPARE(dialog.clickedButton(), buttonNamed(dialog, answer));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TstTErrorDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terrordialog.moc"
