#include "app/tapplication.h"
#include "core/numbertext.h"
#include "core/valueset.h"
#include "ui/controls/tbitbtn.h"
#include "ui/controls/tedit.h"
#include "ui/controls/tlabel.h"
#include "ui/controls/tstringgrid.h"

#include "form1driver.h"
#include "form1statemodel.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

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
    void fillAndResetKeepTheRowsInView();
    void twoResetsEqualOne();
    void buttonsRecordTheirModalResultAndNeverClose();
    void randomWalkFollowsTheStateTable();

  private:
    std::unique_ptr<Form1Driver> m_driver;
};

void TstTForm1Behaviour::init()
{
    m_driver = std::make_unique<Form1Driver>();
}

void TstTForm1Behaviour::startsWithZerosAndOnlyFillAndClose()
{
    TForm1 *form = m_driver->Form();
    QCOMPARE(form->StringGrid1->Cells(0, 0), QStringLiteral("Index"));
    QCOMPARE(form->StringGrid1->Cells(1, 0), QStringLiteral("Value"));
    QCOMPARE(form->StringGrid1->Cells(0, Size), QStringLiteral("30000"));
    QCOMPARE(form->StringGrid1->Cells(1, Size), QStringLiteral("0"));
    QVERIFY(m_driver->GridShowsValues());
    QVERIFY(Form1StateModel::ValuesAllZero());
    QCOMPARE(m_driver->State(), QStringLiteral("0 1 0 ???"));
    QVERIFY(form->BitBtn1->isEnabled());
    QCOMPARE(form->Edit1->text(), QStringLiteral("12"));
}

void TstTForm1Behaviour::fillEnablesSearchAndResetAndKeepsTheLabel()
{
    m_driver->Fill();
    QCOMPARE(m_driver->State(), QStringLiteral("1 0 1 ???"));
    QVERIFY(m_driver->GridShowsValues());
    QVERIFY(!Form1StateModel::ValuesAllZero());
    QVERIFY(std::all_of(ValueArray.begin(), ValueArray.end(),
                        [](auto v) { return v >= -30000 && v <= 30000; }));
}

void TstTForm1Behaviour::searchAnswers_data()
{
    QTest::addColumn<bool>("resetFirst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::newRow("zeroAfterReset") << true << "0"
                                    << "JA";
    QTest::newRow("twelveAfterReset") << true << "12"
                                      << "NEIN";
    QTest::newRow("hexZeroAfterReset") << true << " $0"
                                       << "JA";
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
    m_driver->Fill();
    if (resetFirst) {
        m_driver->Reset();
    }
    QVERIFY(!m_driver->Search(text));
    QCOMPARE(m_driver->Form()->Label3->text(), label);
    QVERIFY(!m_driver->Form()->BitBtn2->isEnabled());
    QVERIFY(m_driver->GridShowsValues());
}

void TstTForm1Behaviour::valueReadOffTheGridIsFound()
{
    m_driver->Fill();
    QVERIFY(!m_driver->Search(m_driver->Form()->StringGrid1->Cells(1, 12345)));
    QCOMPARE(m_driver->State(), QStringLiteral("0 0 1 JA"));
}

void TstTForm1Behaviour::labelKeepsTheAnswerOverAFill()
{
    m_driver->Fill();
    m_driver->Reset();
    QVERIFY(!m_driver->Search(QStringLiteral("0")));
    QCOMPARE(m_driver->State(), QStringLiteral("0 1 1 JA"));
    m_driver->Fill();
    QCOMPARE(m_driver->State(), QStringLiteral("1 0 1 JA"));
    QVERIFY(!Form1StateModel::ValuesAllZero());
}

void TstTForm1Behaviour::badTextBringsTheDialogAndChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << "12a";
    QTest::newRow("empty") << "";
    QTest::newRow("trailingBlank") << "12 ";
    QTest::newRow("beyond32Bits") << "2147483648";
}

void TstTForm1Behaviour::badTextBringsTheDialogAndChangesNothing()
{
    QFETCH(QString, text);
    m_driver->Fill();
    m_driver->Reset();
    QVERIFY(!m_driver->Search(QStringLiteral("0")));
    m_driver->Fill();
    const std::vector<std::int64_t> before(ValueArray.begin(), ValueArray.end());

    QVERIFY(m_driver->Search(text));

    QCOMPARE(m_driver->State(), QStringLiteral("0 0 1 JA"));
    QVERIFY(std::equal(before.begin(), before.end(), ValueArray.begin()));
    QVERIFY(m_driver->GridShowsValues());
    QCOMPARE(m_driver->Form()->Edit1->text(), text);
    QVERIFY(m_driver->Form()->isEnabled());
}

void TstTForm1Behaviour::fillAndResetKeepTheRowsInView()
{
    TStringGrid *grid = m_driver->Form()->StringGrid1;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    const int scrolled = grid->verticalScrollBar()->value();
    const QPoint current = grid->CurrentCell();
    QVERIFY(scrolled > 0);
    m_driver->Fill();
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
    QCOMPARE(grid->CurrentCell(), current);
    m_driver->Reset();
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
    QCOMPARE(grid->CurrentCell(), current);
}

void TstTForm1Behaviour::twoResetsEqualOne()
{
    m_driver->Fill();
    m_driver->Reset();
    const QString once = m_driver->State();
    m_driver->Reset();
    QCOMPARE(m_driver->State(), once);
    QCOMPARE(once, QStringLiteral("1 1 1 ???"));
    QVERIFY(Form1StateModel::ValuesAllZero());
    QVERIFY(m_driver->GridShowsValues());
}

void TstTForm1Behaviour::buttonsRecordTheirModalResultAndNeverClose()
{
    TForm1 *form = m_driver->Form();
    m_driver->Fill();
    QCOMPARE(form->ModalResult(), 10);
    m_driver->Reset();
    QCOMPARE(form->ModalResult(), 4);
    QVERIFY(!m_driver->Search(QStringLiteral("1")));
    QCOMPARE(form->ModalResult(), 1);
    QVERIFY(form->isVisible());
    QVERIFY(!Application->Terminated());
}

void TstTForm1Behaviour::randomWalkFollowsTheStateTable()
{
    using Action = Form1StateModel::Action;
    QRandomGenerator random(20261215);
    Form1StateModel model;
    for (int step = 0; step < 1500; ++step) {
        const auto action = static_cast<Action>(random.bounded(4));
        switch (action) {
        case Action::Fill:
            m_driver->Fill();
            model.Apply(action);
            break;
        case Action::Reset:
            m_driver->Reset();
            model.Apply(action);
            break;
        case Action::Search: {
            const int pick = random.bounded(Size) + 1;
            const std::int64_t value =
                random.bounded(2) ? ValueArray[pick] : random.bounded(-30001, 30002);
            model.Apply(action, Form1StateModel::AnswerFor(value));
            QVERIFY(!m_driver->Search(QString::fromStdString(FormatValue(value))));
            break;
        }
        case Action::BadSearch:
            QCOMPARE(m_driver->Search(QStringLiteral("x%1y").arg(step)), model.Acts(action));
            model.Apply(action);
            break;
        }
        QCOMPARE(m_driver->State(), model.Expected());
        QCOMPARE(model.Label() != QLatin1String("???"), model.AnswerShown());
        QCOMPARE(Form1StateModel::ValuesAllZero(), model.Zeros());
        QVERIFY2(m_driver->GridShowsValues(step % 50 == 0 ? 1 : 997),
                 qPrintable(QString::number(step)));
    }
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TstTForm1Behaviour test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tform1behaviour.moc"
