// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "core/econverterror.h"
#include "core/numbertext.h"
#include "core/valueset.h"
#include "dialoganswerer.h"
#include "expectedreport.h"
#include "form1driver.h"
#include "form1statemodel.h"
#include "ui/controls/edit/tedit.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using Action = Form1StateModel::Action;

bool reachable(const QMessageBox *box, const QAbstractButton *button)
{
    // Maps the button's corner into the box's coordinates and asks for the whole rectangle, so a
    // button pushed partly over the edge counts as out of reach.
    const QRect place(button->mapTo(box, QPoint()), button->size());
    return button->isVisible() && button->isEnabled() && box->rect().contains(place);
}

// The text of the label that shows the box's message on screen.
QString laidOutText(const QMessageBox *box)
{
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        // The phrase tells the message's label from other labels in the box, and hidden labels are
        // passed over.
        if (label->isVisible() && label->text().contains(QLatin1String("Press OK"))) {
            return label->text();
        }
    }
    // An empty result makes the caller's comparison with the box's own text fail.
    return {};
}

} // namespace

// Feeds odd texts to the search at two depths: straight into ParseSearchValue(), and from the
// clipboard through Edit1 and a click on BitBtn2. The second way checks the outcome against a
// Form1StateModel that is given the same actions as the window, and against the ValueArray and
// SearchCondition globals, which a refused text must leave alone.
class TstStrangeInput : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    // QtTest pairs a slot ending in _data with the test of the same name and takes its rows from
    // there; it is not run as a test itself.
    void coreQuotesTheTextUnchanged_data();
    void coreQuotesTheTextUnchanged();
    void hugePasteBringsAUsableDialogAtOnce_data();
    void hugePasteBringsAUsableDialogAtOnce();
    void strangeTextsTakeTheSearchPath_data();
    void strangeTextsTakeTheSearchPath();

  private:
    // Puts the bytes on the clipboard as UTF-8 text and pastes them over Edit1's text.
    void paste(const QByteArray &utf8);

    std::unique_ptr<Form1Driver> m_driver;
};

void TstStrangeInput::init()
{
    m_driver = std::make_unique<Form1Driver>();
}

void TstStrangeInput::paste(const QByteArray &utf8)
{
    // The clipboard takes ownership of the object, so it is not deleted here.
    auto *mime = new QMimeData;
    // The bytes go in undecoded, so that malformed UTF-8 is still malformed when the edit box
    // pastes it. A QString would already hold replacement characters.
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), utf8);
    QGuiApplication::clipboard()->setMimeData(mime);
    TEdit *edit = m_driver->form()->Edit1;
    edit->setFocus();
    // Selecting everything first makes the paste replace the box's initial text instead of adding
    // to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void TstStrangeInput::coreQuotesTheTextUnchanged_data()
{
    QTest::addColumn<QByteArray>("text");
    // Nothing but the length makes these digits invalid.
    QTest::newRow("hugeDigits") << mebibyteOf("0123456789");
    // The length is given because the constructor would otherwise stop at the leading NUL and make
    // an empty text.
    QTest::newRow("nulFirst") << QByteArray("\0 42", 4);
    QTest::newRow("invalidUtf8") << QByteArray("42\xff");
    QTest::newRow("rightToLeftOverride") << QByteArray("\u202e42");
}

void TstStrangeInput::coreQuotesTheTextUnchanged()
{
    QFETCH(QByteArray, text);
    try {
        // The view carries its length, so bytes after a NUL reach the parser too.
        ParseSearchValue(std::string_view(text.constData(), std::size_t(text.size())));
        QFAIL("the text was read as a number");
    } catch (const EConvertError &error) {
        const QByteArray expected = '"' + text + "\" is an invalid integer";
        // Compared as bytes, without decoding, so a NUL or a stray 0xff has to come back exactly
        // as it went in. QVERIFY also keeps a mebibyte of digits out of a failure report.
        QVERIFY(QByteArray::fromStdString(error.message()) == expected);
    }
}

void TstStrangeInput::hugePasteBringsAUsableDialogAtOnce_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QString>("shown");
    // The message's first 40 characters, and its last 40: the end of the pasted text (a mebibyte
    // and a little more, ending in a whole pattern) and the 23 of "\" is an invalid integer".
    const QString cut = QStringLiteral("\u2026\r\n");
    const QString end = QStringLiteral("\" is an invalid integer");
    // The head is the opening quote and 39 digits, which run three times from 0 to 9 and then from
    // 0 to 8. The tail is 17 digits counted back from a final 9, so it starts at 3.
    QTest::newRow("digits") << QByteArray("0123456789")
                            << QStringLiteral("\"012345678901234567890123456789012345678") + cut +
                                   QStringLiteral("34567890123456789") + end;
    // Wide, and a line may not break between two of them: the shortened text's own
    // ellipsis gives no place to break either.
    QTest::newRow("ellipses") << QByteArray("\u2026")
                              << u'"' + QString(39, QChar(0x2026)) + cut +
                                     QString(17, QChar(0x2026)) + end;
}

void TstStrangeInput::hugePasteBringsAUsableDialogAtOnce()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QString, shown);
    TForm1 *form = m_driver->form();
    m_driver->fill();
    // Copied after the fill, as the search with the bad text must not change these values.
    const std::vector<std::int64_t> before(ValueArray.begin(), ValueArray.end());
    const QString huge = QString::fromUtf8(mebibyteOf(pattern));
    paste(mebibyteOf(pattern));
    QVERIFY(form->Edit1->text() == huge);

    // A failed check inside the callback returns from the callback only. The flag is set as its
    // last step, so the check after the click catches both a dialog that never came and one that
    // failed a check.
    bool answered = false;
    // Registered before the click, because the dialog opens and is answered while the click is
    // still being handled.
    DialogAnswerer::answerNext(DialogAnswerer::Answer::Ok, [&](QMessageBox *box) {
        const QRect screen = box->screen()->availableGeometry();
        // The frame includes the title bar and borders, and the available area leaves out panels
        // and docks, so the whole window has to be within reach.
        QVERIFY2(screen.contains(box->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1x%2 on a screen of %3x%4")
                                .arg(box->frameGeometry().width())
                                .arg(box->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QVERIFY(reachable(box, buttonNamed(*box, QStringLiteral("&OK"))));
        QVERIFY(reachable(box, buttonNamed(*box, QStringLiteral("Abort"))));
        // What the box lays out is the shortened text, never the megabyte.
        QCOMPARE(box->text(), expectedReportText(shown));
        QCOMPARE(laidOutText(box), box->text());
        answered = true;
    });
    Form1Driver::click(form->BitBtn2);

    QVERIFY(answered);
    // Replays the two actions on the model: a bad search still uses up the search button, though
    // it gives no answer.
    Form1StateModel model;
    model.apply(Action::Fill);
    model.apply(Action::BadSearch);
    QCOMPARE(m_driver->State(), model.expected());
    QVERIFY(std::equal(before.begin(), before.end(), ValueArray.begin()));
    QVERIFY(m_driver->gridShowsValues(97));
    QVERIFY(form->Edit1->text() == huge);
    QVERIFY(form->isEnabled());
}

void TstStrangeInput::strangeTextsTakeTheSearchPath_data()
{
    QTest::addColumn<QByteArray>("pasted");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<qint64>("value");
    // Whether the dialog sets the quoted text apart as a direction run of its own.
    QTest::addColumn<bool>("isolated");
    // A NUL ends the text for the parser: "42" before it is read and "junk" is ignored. In the
    // next row nothing stands before the NUL, so there is no number to read. Where a row does not
    // parse, its value column is a filler that the test never compares.
    QTest::newRow("nulEndsTheText") << QByteArray("42\0junk", 7) << true << qint64(42) << false;
    QTest::newRow("nulBeforeTheDigits") << QByteArray("\0 42", 4) << false << qint64(0) << false;
    QTest::newRow("invalidUtf8AfterNul") << QByteArray("0\0\xff", 3) << true << qint64(0) << false;
    QTest::newRow("tabIsABlank") << QByteArray("\t-42") << true << qint64(-42) << false;
    QTest::newRow("noBreakSpaceIsNoBlank") << QByteArray("\u00a042") << false << qint64(0) << false;
    // Direction marks make the text invalid and also make the dialog isolate the quoted part,
    // wherever in the text they stand.
    QTest::newRow("rightToLeftMark") << QByteArray("\u200f42") << false << qint64(0) << true;
    QTest::newRow("rightToLeftOverride") << QByteArray("\u202e42") << false << qint64(0) << true;
    QTest::newRow("rightToLeftOverrideInside")
        << QByteArray("-4\u202e2") << false << qint64(0) << true;
    QTest::newRow("emojiAfterDigits") << QByteArray("42\U0001F600") << false << qint64(0) << false;
    QTest::newRow("emojiFlag") << QByteArray("\U0001F1E9\U0001F1EA") << false << qint64(0) << false;
    QTest::newRow("combiningMarkOnADigit") << QByteArray("4\u03012") << false << qint64(0) << false;
    QTest::newRow("combiningMarkAtTheEnd") << QByteArray("42\u0301") << false << qint64(0) << false;
    // Only ASCII digits count, although these characters are decimal digits in Unicode as well.
    QTest::newRow("fullwidthDigits") << QByteArray("\uff14\uff12") << false << qint64(0) << false;
    QTest::newRow("invalidUtf8AfterDigits") << QByteArray("42\xff") << false << qint64(0) << false;
    // The two bytes after the 1 are an overlong form of an ASCII digit, which UTF-8 forbids. They
    // decode to replacement characters and not to a digit.
    QTest::newRow("overlongDigit") << QByteArray("1\xc0\xb4") << false << qint64(0) << false;
    QTest::newRow("lineBreakInside") << QByteArray("4\n2") << false << qint64(0) << false;
}

// Each text goes from the clipboard through Edit1 and the search to the label or the
// error dialog. The values are zeros, so only 0 answers "JA".
void TstStrangeInput::strangeTextsTakeTheSearchPath()
{
    QFETCH(QByteArray, pasted);
    QFETCH(bool, parses);
    QFETCH(qint64, value);
    QFETCH(bool, isolated);
    TForm1 *form = m_driver->form();
    Form1StateModel model;
    // The search button is disabled in a new window. A fill enables it, and the reset then turns
    // the values to zeros while leaving it enabled.
    for (const Action action : {Action::Fill, Action::Reset}) {
        Form1Driver::click(action == Action::Fill ? form->BitBtn3 : form->BitBtn4);
        model.apply(action);
    }
    const std::int64_t searchedBefore = SearchCondition;
    paste(pasted);
    // Qt's own decoding gives the expected text, replacement characters and NULs included.
    const QString text = QString::fromUtf8(pasted);
    QCOMPARE(form->Edit1->text(), text);

    QString dialogText;
    // An answer is prepared only where a dialog is due. If none comes, dialogText stays empty and
    // the comparison below fails.
    if (!parses) {
        DialogAnswerer::answerNext(DialogAnswerer::Answer::Ok,
                                   [&](QMessageBox *box) { dialogText = box->text(); });
    }
    Form1Driver::click(form->BitBtn2);

    if (parses) {
        model.apply(Action::Search, value);
        QCOMPARE(SearchCondition, value);
    } else {
        model.apply(Action::BadSearch);
        QCOMPARE(dialogText, expectedReportText(isolated ? isolatedInvalidIntegerMessage(text)
                                                         : invalidIntegerMessage(text)));
        // A refused text leaves the last searched value in place.
        QCOMPARE(SearchCondition, searchedBefore);
    }
    QCOMPARE(m_driver->State(), model.expected());
    QCOMPARE(form->Edit1->text(), text);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TstStrangeInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_strangeinput.moc"
