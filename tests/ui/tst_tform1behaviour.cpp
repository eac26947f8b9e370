// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "core/econverterror.h"
#include "core/valueset.h"
#include "form1driver.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/label/tlabel.h"

#include <QMap>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

// Drives the form through Form1Driver and checks what the user sees: which buttons are enabled,
// the label, the grid and the error dialog. Single rules come first. The last test then takes the
// window into each of eight numbered states and tries four actions there, using the tables
// pathTo() and shows(), which share their state numbers.
class TstTForm1Behaviour : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void startsWithZerosAndOnlyFillAndClose();
    void fillEnablesSearchAndResetAndKeepsTheLabel();
    void searchAnswers_data();
    void searchAnswers();
    void valueReadOffTheGridIsFound();
    void labelKeepsTheAnswerOverAFill();
    void badTextBringsTheDialogAndChangesNothing_data();
    void badTextBringsTheDialogAndChangesNothing();
    void errorQuotesTheWholeTextAsUtf8_data();
    void errorQuotesTheWholeTextAsUtf8();
    void fillAndResetKeepTheRowsInView();
    void twoResetsEqualOne();
    void buttonsRecordTheirModalResultAndNeverClose();
    void everyActionInEveryState_data();
    void everyActionInEveryState();

  private:
    // Does one step of a path: "fill", "reset" or "search TEXT". Returns whether an
    // error dialog came.
    bool perform(const QString &step);
    // Form1Driver::State() and whether the grid shows zeros or other values.
    QString shown() const;

    std::unique_ptr<Form1Driver> m_driver;
};

void TstTForm1Behaviour::init()
{
    m_driver = std::make_unique<Form1Driver>();
}

void TstTForm1Behaviour::startsWithZerosAndOnlyFillAndClose()
{
    TForm1 *form = m_driver->form();
    QCOMPARE(form->StringGrid1->Cells(0, 0), QStringLiteral("Index"));
    QCOMPARE(form->StringGrid1->Cells(1, 0), QStringLiteral("Value"));
    // Row 0 holds the headings, so the values fill rows 1 to Size and the last row is numbered
    // 30000.
    QCOMPARE(form->StringGrid1->Cells(0, Size), QStringLiteral("30000"));
    QCOMPARE(form->StringGrid1->Cells(1, Size), QStringLiteral("0"));
    QVERIFY(m_driver->gridShowsValues());
    QVERIFY(m_driver->showsOnlyZeros());
    QCOMPARE(m_driver->State(), QStringLiteral("0 1 0 ???"));
    // Checked on its own, because State() covers only BitBtn2, BitBtn3 and BitBtn4.
    QVERIFY(form->BitBtn1->isEnabled());
    QCOMPARE(form->Edit1->text(), QStringLiteral("12"));
}

void TstTForm1Behaviour::fillEnablesSearchAndResetAndKeepsTheLabel()
{
    m_driver->fill();
    QCOMPARE(m_driver->State(), QStringLiteral("1 0 1 ???"));
    QVERIFY(m_driver->gridShowsValues());
    // A fill draws from -30000 to 30000, so 30000 zeros in a row are out of the question.
    QVERIFY(!m_driver->showsOnlyZeros());
    QVERIFY(std::all_of(ValueArray.begin(), ValueArray.end(),
                        [](auto v) { return v >= -30000 && v <= 30000; }));
}

void TstTForm1Behaviour::searchAnswers_data()
{
    QTest::addColumn<bool>("resetFirst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    // After a reset the values are all zeros, so 0 is found and 12 is not. The row " $0" shows
    // that a leading blank and a hexadecimal prefix are read.
    QTest::newRow("zeroAfterReset") << true << "0"
                                    << "JA";
    QTest::newRow("twelveAfterReset") << true << "12"
                                      << "NEIN";
    QTest::newRow("hexZeroAfterReset") << true << " $0"
                                       << "JA";
    // 30001 and -30001 lie one step outside the range of a fill, so the answer is NEIN whatever
    // values were drawn.
    QTest::newRow("aboveRangeAfterFill") << false << "30001"
                                         << "NEIN";
    QTest::newRow("belowRangeAfterFill") << false << "-30001"
                                         << "NEIN";
}

void TstTForm1Behaviour::searchAnswers()
{
    QFETCH(bool, resetFirst);
    QFETCH(QString, text);
    QFETCH(QString, label);
    // The fill is needed in either case: in a new window both the search and the reset button are
    // disabled.
    m_driver->fill();
    if (resetFirst) {
        m_driver->reset();
    }
    // search() returns whether an error dialog came, so false means that the text was read as a
    // number.
    QVERIFY(!m_driver->search(text));
    QCOMPARE(m_driver->form()->Label3->text(), label);
    // Each search uses up the button, and only another fill enables it again.
    QVERIFY(!m_driver->form()->BitBtn2->isEnabled());
    QVERIFY(m_driver->gridShowsValues());
}

void TstTForm1Behaviour::valueReadOffTheGridIsFound()
{
    m_driver->fill();
    // The text comes from a row of the grid, so the answer must be JA for any random fill. This
    // also ties what the grid shows to what the search looks through.
    QVERIFY(!m_driver->search(m_driver->form()->StringGrid1->Cells(1, 12345)));
    QCOMPARE(m_driver->State(), QStringLiteral("0 0 1 JA"));
}

void TstTForm1Behaviour::labelKeepsTheAnswerOverAFill()
{
    m_driver->fill();
    m_driver->reset();
    QVERIFY(!m_driver->search(QStringLiteral("0")));
    QCOMPARE(m_driver->State(), QStringLiteral("0 1 1 JA"));
    m_driver->fill();
    QCOMPARE(m_driver->State(), QStringLiteral("1 0 1 JA"));
    QVERIFY(!m_driver->showsOnlyZeros());
}

void TstTForm1Behaviour::badTextBringsTheDialogAndChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "12a";
    QTest::newRow("empty") << "";
    // Blanks are accepted in front of a number but not behind it.
    QTest::newRow("trailingBlank") << "12 ";
    // 2147483648 is 2 to the power of 31, one more than the largest signed 32-bit number.
    QTest::newRow("beyond32Bits") << "2147483648";
}

void TstTForm1Behaviour::badTextBringsTheDialogAndChangesNothing()
{
    QFETCH(QString, text);
    m_driver->fill();
    m_driver->reset();
    QVERIFY(!m_driver->search(QStringLiteral("0")));
    m_driver->fill();
    const std::vector<std::int64_t> before(ValueArray.begin(), ValueArray.end());

    QVERIFY(m_driver->search(text));

    // The values and the label stay, but the search button is disabled just as after a good
    // search.
    QCOMPARE(m_driver->State(), QStringLiteral("0 0 1 JA"));
    QVERIFY(std::equal(before.begin(), before.end(), ValueArray.begin()));
    QVERIFY(m_driver->gridShowsValues());
    QCOMPARE(m_driver->form()->Edit1->text(), text);
    // The form must take input again once the dialog has gone.
    QVERIFY(m_driver->form()->isEnabled());
}

// A text too long for any number takes a way of its own into the error, converted a stretch of
// 65536 units at a time; its message is the same as any other's.
void TstTForm1Behaviour::errorQuotesTheWholeTextAsUtf8_data()
{
    QTest::addColumn<QString>("text");
    // Each of these 128 characters takes two bytes in UTF-8, so the text is 256 bytes long but
    // only 128 units. The next row has 256 units, which is one too many.
    QTest::newRow("longUnderTheLimitInUnits") << QString(128, u'\u00e4');
    QTest::newRow("oneUnitTooLong") << QString(256, u'7');
    // Three units each: the first stretch would end between an emoji's halves.
    QTest::newRow("emojiAcrossStretches") << QStringLiteral("\U0001F600a").repeated(30000);
    // Half a surrogate pair has no UTF-8 form of its own, so the error has to substitute it just
    // as toUtf8() does in the expected message.
    QTest::newRow("loneSurrogateAtTheEnd") << QString(300, u'1') + QChar(0xD83D);
}

void TstTForm1Behaviour::errorQuotesTheWholeTextAsUtf8()
{
    QFETCH(QString, text);
    TForm1 *form = m_driver->form();
    form->Edit1->setText(text);
    try {
        // Called directly and not through a click, so the exception reaches this test instead of
        // becoming a dialog. The button is still disabled here, and a click would do nothing.
        form->BitBtn2Click();
        QFAIL("the text was read as a number");
    } catch (const EConvertError &error) {
        QVERIFY(QByteArray::fromStdString(error.message()) ==
                '"' + text.toUtf8() + "\" is an invalid integer");
    }
}

void TstTForm1Behaviour::fillAndResetKeepTheRowsInView()
{
    TStringGrid *grid = m_driver->form()->StringGrid1;
    grid->setFocus();
    // Ctrl+End goes to the last cell, which puts both the current cell and the scroll position far
    // from where they start.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    const int scrolled = grid->verticalScrollBar()->value();
    const QPoint current = grid->currentCell();
    // Without this check a grid that never scrolled would pass the comparisons below with 0
    // against 0.
    QVERIFY(scrolled > 0);
    m_driver->fill();
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
    QCOMPARE(grid->currentCell(), current);
    m_driver->reset();
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
    QCOMPARE(grid->currentCell(), current);
}

void TstTForm1Behaviour::twoResetsEqualOne()
{
    m_driver->fill();
    m_driver->reset();
    // Kept as a string so that the second reset can be compared with the first. The reset button
    // stays enabled after a reset, so the second click really does run.
    const QString once = m_driver->State();
    m_driver->reset();
    QCOMPARE(m_driver->State(), once);
    QCOMPARE(once, QStringLiteral("1 1 1 ???"));
    QVERIFY(m_driver->showsOnlyZeros());
    QVERIFY(m_driver->gridShowsValues());
}

void TstTForm1Behaviour::buttonsRecordTheirModalResultAndNeverClose()
{
    TForm1 *form = m_driver->form();
    // Each button leaves a number of its own in the form: 10 from the fill, 4 from the reset and 1
    // from the search. The result is read after each click, because the next one overwrites it.
    m_driver->fill();
    QCOMPARE(form->ModalResult(), 10);
    m_driver->reset();
    QCOMPARE(form->ModalResult(), 4);
    QVERIFY(!m_driver->search(QStringLiteral("1")));
    QCOMPARE(form->ModalResult(), 1);
    QVERIFY(form->isVisible());
    QVERIFY(!Application->terminated());
}

namespace {

// Paths from the start into each of the window's eight states. A search for 0 over the
// zeros answers JA; 30001 is never among the values, so a search for it answers NEIN.
const QMap<int, QStringList> &pathTo()
{
    // Built once, on the first call. State 3 shows why some paths are long: JA over random values
    // needs zeros to find 0 in, and then another fill. State 1 is the new window and has no steps.
    static const QMap<int, QStringList> paths = {
        {1, {}},
        {2, {u"fill"_s}},
        {3, {u"fill"_s, u"reset"_s, u"search 0"_s, u"fill"_s}},
        {4, {u"fill"_s, u"search 30001"_s}},
        {5, {u"fill"_s, u"search x"_s}},
        {6, {u"fill"_s, u"reset"_s}},
        {7, {u"fill"_s, u"reset"_s, u"search x"_s}},
        {8, {u"fill"_s, u"reset"_s, u"search 0"_s}},
    };
    return paths;
}

// What each state shows: the enabled states of BitBtn2, BitBtn3 and BitBtn4, the label,
// and whether the grid shows zeros.
const QMap<int, QString> &shows()
{
    // The strings have the form that shown() returns, with "random" for a grid that is not all
    // zeros.
    static const QMap<int, QString> shows = {
        {1, u"0 1 0 ??? zeros"_s},   {2, u"1 0 1 ??? random"_s}, {3, u"1 0 1 JA random"_s},
        {4, u"0 0 1 NEIN random"_s}, {5, u"0 0 1 ??? random"_s}, {6, u"1 1 1 ??? zeros"_s},
        {7, u"0 1 1 ??? zeros"_s},   {8, u"0 1 1 JA zeros"_s},
    };
    return shows;
}

} // namespace

void TstTForm1Behaviour::everyActionInEveryState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("dialog");
    // Plain literals keep the table readable. The loop below turns them into QStrings, the type of
    // the columns.
    struct Row
    {
        int state;
        const char *action;
        const char *after;
        bool dialog;
    };
    // Where the window goes, written out from the state table; a disabled button's
    // action leaves the state as it is. "search 30001" answers NEIN over any values.
    const Row rows[] = {
        {1, "fill", "1 0 1 ??? random", false},
        {1, "reset", "0 1 0 ??? zeros", false},
        {1, "search 30001", "0 1 0 ??? zeros", false},
        {1, "search x", "0 1 0 ??? zeros", false},
        {2, "fill", "1 0 1 ??? random", false},
        {2, "reset", "1 1 1 ??? zeros", false},
        {2, "search 30001", "0 0 1 NEIN random", false},
        {2, "search x", "0 0 1 ??? random", true},
        {3, "fill", "1 0 1 JA random", false},
        {3, "reset", "1 1 1 ??? zeros", false},
        {3, "search 30001", "0 0 1 NEIN random", false},
        {3, "search x", "0 0 1 JA random", true},
        {4, "fill", "0 0 1 NEIN random", false},
        {4, "reset", "0 1 1 ??? zeros", false},
        {4, "search 30001", "0 0 1 NEIN random", false},
        {4, "search x", "0 0 1 NEIN random", false},
        {5, "fill", "0 0 1 ??? random", false},
        {5, "reset", "0 1 1 ??? zeros", false},
        {5, "search 30001", "0 0 1 ??? random", false},
        {5, "search x", "0 0 1 ??? random", false},
        {6, "fill", "1 0 1 ??? random", false},
        {6, "reset", "1 1 1 ??? zeros", false},
        {6, "search 30001", "0 1 1 NEIN zeros", false},
        {6, "search x", "0 1 1 ??? zeros", true},
        {7, "fill", "1 0 1 ??? random", false},
        {7, "reset", "0 1 1 ??? zeros", false},
        {7, "search 30001", "0 1 1 ??? zeros", false},
        {7, "search x", "0 1 1 ??? zeros", false},
        {8, "fill", "1 0 1 JA random", false},
        {8, "reset", "0 1 1 ??? zeros", false},
        {8, "search 30001", "0 1 1 JA zeros", false},
        {8, "search x", "0 1 1 JA zeros", false},
    };
    // Makes 32 rows, eight states by four actions. A dialog is expected only for "search x" in
    // states 2, 3 and 6, the ones whose first digit says that the search button is enabled.
    for (const Row &row : rows) {
        QTest::addRow("state %d, %s", row.state, row.action)
            << row.state << QString::fromLatin1(row.action) << QString::fromLatin1(row.after)
            << row.dialog;
    }
}

void TstTForm1Behaviour::everyActionInEveryState()
{
    QFETCH(int, state);
    QFETCH(QString, action);
    QFETCH(QString, after);
    QFETCH(bool, dialog);
    // The result of each step is ignored, because the paths to states 5 and 7 end in a dialog of
    // their own.
    for (const QString &step : pathTo().value(state)) {
        perform(step);
    }
    // Makes sure the path arrived, so that a failure further down can be put down to the action
    // itself.
    QCOMPARE(shown(), shows().value(state));

    // The action is tried even where its button is disabled; it must then bring no dialog and
    // leave the state as it was.
    QCOMPARE(perform(action), dialog);

    QCOMPARE(shown(), after);
    QVERIFY(m_driver->gridShowsValues(97));
}

bool TstTForm1Behaviour::perform(const QString &step)
{
    if (step == u"fill"_s) {
        m_driver->fill();
    } else if (step == u"reset"_s) {
        m_driver->reset();
    } else {
        // Any step other than "fill" or "reset" has to begin with "search ", as its first seven
        // characters are cut off unread: "search 30001" searches for "30001".
        return m_driver->search(step.sliced(int(std::strlen("search "))));
    }
    // Reached after a fill or a reset, neither of which takes a text that could be refused.
    return false;
}

QString TstTForm1Behaviour::shown() const
{
    return m_driver->State() + (m_driver->showsOnlyZeros() ? u" zeros"_s : u" random"_s);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TstTForm1Behaviour test;
    // qExec() returns the number of failed tests, so the exit code is zero only when everything
    // has passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tform1behaviour.moc"
