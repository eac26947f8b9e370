// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "form1driver.h"
#include "ui/controls/tbitbtn.h"
#include "ui/controls/tedit.h"
#include "ui/controls/tgroupbox.h"
#include "ui/controls/tlabel.h"
#include "ui/controls/tstringgrid.h"
#include "ui/platform/dpiscaler.h"

#include <QFrame>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Runs at the density the test is started with (QT_FONT_DPI), given again in
// ELEMENTSUCHE_TEST_DPI so that a platform ignoring it cannot pass unnoticed.
class TstTForm1Layout : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void monitorDensityIsTheOneAskedFor();
    void windowClientAreaAndPlace();
    void controlPlaces_data();
    void controlPlaces();
    void groupBoxClientAreaSitsBelowTheCaption();
    void editBoxLandsAtItsDesignedPlace();
    void editBoxLandsAtItsDesignedPlaceWithTheDesignFont();
    void autoSizedControls();
    void fontsAndColours_data();
    void fontsAndColours();
    void gridMetrics();
    void gridScrollBarKeepsThePlatformColours();
    void buttonsShowKindCaptionsAndPictures();
    void textsAndEnabledStates();
    void editHasFocusWithTextSelected();
    void tabSequenceSkipsDisabledControls();
    void enterEscapeAndDisabledMnemonicsClickNothing();
    void labelGrowsToTheRightFromItsCorner();
    void layoutDoesNotFollowResizing();

  private:
    DpiScaler scaler() const { return DpiScaler(96, m_dpi); }
    int m_dpi = 96;
    std::unique_ptr<Form1Driver> m_driver;
};

void TstTForm1Layout::initTestCase()
{
    m_dpi = qEnvironmentVariableIntValue("ELEMENTSUCHE_TEST_DPI");
    if (m_dpi == 0) {
        m_dpi = 96;
    }
}

void TstTForm1Layout::init()
{
    m_driver = std::make_unique<Form1Driver>();
}

void TstTForm1Layout::monitorDensityIsTheOneAskedFor()
{
    QCOMPARE(m_driver->form()->logicalDpiY(), m_dpi);
    QCOMPARE(m_driver->form()->pixelsPerInch(), m_dpi);
}

void TstTForm1Layout::windowClientAreaAndPlace()
{
    TForm1 *form = m_driver->form();
    QCOMPARE(form->size(), QSize(scaler().scale(761), scaler().scale(477)));
    QCOMPARE(form->windowTitle(), QStringLiteral("Suche nach dem Vorhandensein eines Elements"));
    if (m_dpi == 192) {
        QCOMPARE(form->size(), QSize(1522, 954));
        QCOMPARE(form->Panel1->geometry(), QRect(28, 28, 1460, 868));
    }
}

void TstTForm1Layout::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QString>("parent");
    // Places in the parent's client area at 96 dpi, as designed.
    QTest::newRow("Panel1") << "Panel1" << QRect(14, 14, 730, 434) << "Form1";
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(27, 56, 229, 185) << "Panel1";
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(16, 64, 200, 30) << "GroupBox1";
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(16, 104, 200, 30) << "GroupBox1";
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(256, 56, 464, 370) << "Panel1";
    QTest::newRow("StringGrid1") << "StringGrid1" << QRect(8, 17, 184, 327) << "GroupBox2";
    QTest::newRow("GroupBox3") << "GroupBox3" << QRect(32, 281, 185, 145) << "Panel1";
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(8, 80, 159, 30) << "GroupBox3";
    QTest::newRow("BitBtn4") << "BitBtn4" << QRect(8, 40, 159, 30) << "GroupBox3";
    QTest::newRow("StaticText1") << "StaticText1" << QRect(27, 5, 669, 27) << "Panel1";
}

void TstTForm1Layout::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, design);
    QFETCH(QString, parent);
    TForm1 *form = m_driver->form();
    auto *control = form->findChild<QWidget *>(name);
    QVERIFY(control);
    QWidget *expectedParent =
        parent == QLatin1String("Form1") ? form : form->findChild<QWidget *>(parent);
    if (auto *groupBox = qobject_cast<TGroupBox *>(expectedParent)) {
        expectedParent = groupBox->clientArea();
    }
    QCOMPARE(control->parentWidget(), expectedParent);
    QCOMPARE(control->geometry(), scaler().scale(design));
}

void TstTForm1Layout::groupBoxClientAreaSitsBelowTheCaption()
{
    for (TGroupBox *box : m_driver->form()->findChildren<TGroupBox *>()) {
        const int top = box->fontMetrics().height() + 3;
        QCOMPARE(box->clientArea()->geometry(),
                 QRect(2, top, box->width() - 4, box->height() - top - 2));
    }
}

void TstTForm1Layout::editBoxLandsAtItsDesignedPlace()
{
    TForm1 *form = m_driver->form();
    const int captionBand = form->GroupBox1->clientRect().top();
    const QPoint expected(scaler().scale(14 + 27) + 2 + scaler().scale(104),
                          scaler().scale(14 + 56) + captionBand + scaler().scale(16));
    QCOMPARE(form->Edit1->mapTo(form, QPoint()), expected);
}

void TstTForm1Layout::editBoxLandsAtItsDesignedPlaceWithTheDesignFont()
{
    // A default font whose text is 15 px high, like the one the layout was designed with,
    // gives the designed 18 px caption band.
    QFont designFont(QStringLiteral("Liberation Sans"));
    designFont.setPixelSize(13);
    QCOMPARE(QFontMetrics(designFont).height(), 15);
    const QFont platformFont = QApplication::font();
    QApplication::setFont(designFont);
    Form1Driver driver;
    QApplication::setFont(platformFont);

    TForm1 *form = driver.form();
    QCOMPARE(form->GroupBox1->clientRect().top(), 18);
    const QPoint expected = m_dpi == 96 ? QPoint(147, 104) : QPoint(292, 190);
    QCOMPARE(form->Edit1->mapTo(form, QPoint()), expected);
}

void TstTForm1Layout::autoSizedControls()
{
    TForm1 *form = m_driver->form();
    QCOMPARE(form->Edit1->geometry(),
             QRect(scaler().scale(QRect(104, 16, 56, 0)).topLeft(),
                   QSize(scaler().scale(56), form->Edit1->sizeHint().height())));
    const QList<QPair<TLabel *, QPoint>> labels = {
        {form->Label1, {24, 21}}, {form->Label2, {520, 32}}, {form->Label3, {240, 32}}};
    for (const auto &[label, corner] : labels) {
        QCOMPARE(label->pos(), QPoint(scaler().scale(corner.x()), scaler().scale(corner.y())));
        QCOMPARE(label->size(), label->sizeHint());
    }
}

void TstTForm1Layout::fontsAndColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("StaticText1") << "StaticText1"
                                 << "Times New Roman" << 21 << true << QColor(128, 0, 0);
    QTest::newRow("Label3") << "Label3"
                            << "Times New Roman" << 21 << true << QColor(0, 128, 0);
    QTest::newRow("StringGrid1") << "StringGrid1"
                                 << "Courier New" << 13 << false << QColor(128, 0, 0);
}

void TstTForm1Layout::fontsAndColours()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, height);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    auto *control = m_driver->form()->findChild<QWidget *>(name);
    QCOMPARE(control->font().family(), family);
    QCOMPARE(control->font().pixelSize(), scaler().scaleAwayFromZero(height));
    QVERIFY(control->font().bold());
    QCOMPARE(control->font().italic(), italic);
    if (auto *grid = qobject_cast<TStringGrid *>(control)) {
        // Only the cells' text: the palette is the scroll bar's too.
        QCOMPARE(grid->FontColor(), colour);
    } else {
        QCOMPARE(control->palette().color(QPalette::WindowText), colour);
        QCOMPARE(control->palette().color(QPalette::Text), colour);
    }
    // Everything else keeps the window's font.
    QCOMPARE(m_driver->form()->Label1->font(), m_driver->form()->font());
    QCOMPARE(m_driver->form()->Edit1->font(), m_driver->form()->font());
}

void TstTForm1Layout::gridMetrics()
{
    TStringGrid *grid = m_driver->form()->StringGrid1;
    QCOMPARE(grid->DefaultColWidth(), scaler().scale(80));
    QCOMPARE(grid->DefaultRowHeight(), scaler().scale(18));
    QCOMPARE(grid->TextMargin(), scaler().scaleAwayFromZero(3));
    QCOMPARE(grid->ColCount(), 2);
    QCOMPARE(grid->RowCount(), 30001);
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(grid->verticalScrollBar()->isVisible());
    QCOMPARE(grid->currentCell(), QPoint(1, 1));
}

void TstTForm1Layout::gridScrollBarKeepsThePlatformColours()
{
    TForm1 *form = m_driver->form();
    QScrollBar *bar = form->StringGrid1->verticalScrollBar();
    QScrollBar plain(Qt::Vertical, form);
    plain.setGeometry(QRect(QPoint(), bar->size()));
    plain.setRange(bar->minimum(), bar->maximum());
    plain.setPageStep(bar->pageStep());
    plain.setValue(bar->value());
    const auto picture = [](QWidget *widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(picture(bar), picture(&plain));
}

void TstTForm1Layout::buttonsShowKindCaptionsAndPictures()
{
    TForm1 *form = m_driver->form();
    QCOMPARE(form->BitBtn1->text(), QStringLiteral("&Close"));
    QCOMPARE(form->BitBtn4->text(), QStringLiteral("&Retry"));
    QCOMPARE(form->BitBtn2->text(), QStringLiteral("Suchen"));
    QCOMPARE(form->BitBtn3->text(), QStringLiteral("Zahlenfeld zufällig festlegen"));
    for (TBitBtn *button : {form->BitBtn1, form->BitBtn2, form->BitBtn3, form->BitBtn4}) {
        QCOMPARE(button->glyphSize(), scaler().glyphSize());
        QCOMPARE(button->Spacing(), 4);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    QCOMPARE(form->BitBtn1->ModalResult(), 11);
    QCOMPARE(form->BitBtn2->ModalResult(), 1);
    QCOMPARE(form->BitBtn3->ModalResult(), 10);
    QCOMPARE(form->BitBtn4->ModalResult(), 4);
}

void TstTForm1Layout::textsAndEnabledStates()
{
    TForm1 *form = m_driver->form();
    QCOMPARE(
        form->StaticText1->text(),
        QStringLiteral("Existiert ein Element x in der Menge von n ganzzahligen Elementen???"));
    QCOMPARE(form->Label2->text(), QStringLiteral("Aktueller Arbeitsstand: 02.06.2026"));
    QCOMPARE(form->Label1->text(), QStringLiteral("Suchgröße"));
    QCOMPARE(form->GroupBox1->title(), QStringLiteral("Eingabeparameter"));
    QCOMPARE(form->GroupBox2->title(), QStringLiteral("Ausgabeparameter"));
    QCOMPARE(form->GroupBox3->title(), QStringLiteral("Programmsteuerung"));
    QCOMPARE(form->Label3->text(), QStringLiteral("???"));
    QCOMPARE(m_driver->State(), QStringLiteral("0 1 0 ???"));
    QCOMPARE(form->StaticText1->focusPolicy(), Qt::NoFocus);
}

void TstTForm1Layout::editHasFocusWithTextSelected()
{
    TForm1 *form = m_driver->form();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_COMPARE(QApplication::focusWidget(), form->Edit1);
    QCOMPARE(form->Edit1->selectedText(), QStringLiteral("12"));
}

void TstTForm1Layout::tabSequenceSkipsDisabledControls()
{
    TForm1 *form = m_driver->form();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->Edit1->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
        if (QApplication::focusWidget() == form->Edit1) {
            QCOMPARE(form->Edit1->selectedText(), QStringLiteral("12"));
        }
    }
    QCOMPARE(visited, QStringList({QStringLiteral("BitBtn3"), QStringLiteral("StringGrid1"),
                                   QStringLiteral("BitBtn1"), QStringLiteral("Edit1"),
                                   QStringLiteral("BitBtn3")}));

    m_driver->fill();
    form->Edit1->setFocus(Qt::OtherFocusReason);
    visited.clear();
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({QStringLiteral("BitBtn4"), QStringLiteral("BitBtn1"),
                                   QStringLiteral("StringGrid1"), QStringLiteral("BitBtn2"),
                                   QStringLiteral("Edit1")}));
}

void TstTForm1Layout::enterEscapeAndDisabledMnemonicsClickNothing()
{
    TForm1 *form = m_driver->form();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->BitBtn3->setFocus();
    QSignalSpy retryPressed(form->BitBtn4, &QAbstractButton::pressed);
    QTest::keyClick(form->BitBtn3, Qt::Key_Return);
    QTest::keyClick(form->BitBtn3, Qt::Key_Enter);
    QTest::keyClick(form->BitBtn3, Qt::Key_Escape);
    QTest::keyClick(form->BitBtn3, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(retryPressed.count(), 0);
    QCOMPARE(m_driver->State(), QStringLiteral("0 1 0 ???"));
    QVERIFY(form->isVisible());

    QTest::keyClick(form->BitBtn3, Qt::Key_Space);
    QCOMPARE(m_driver->State(), QStringLiteral("1 0 1 ???"));
    QCOMPARE(QApplication::focusWidget(), form);
    m_driver->search(QStringLiteral("1"));
    QTest::keyClick(form, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(m_driver->State(), QStringLiteral("0 1 1 ???"));
}

void TstTForm1Layout::labelGrowsToTheRightFromItsCorner()
{
    TLabel *label = m_driver->form()->Label3;
    const QRect unknown = label->geometry();
    label->setCaption(QStringLiteral("NEIN"));
    const QRect no = label->geometry();
    label->setCaption(QStringLiteral("JA"));
    const QRect yes = label->geometry();
    QCOMPARE(no.topLeft(), unknown.topLeft());
    QCOMPARE(yes.topLeft(), unknown.topLeft());
    QVERIFY(no.width() > unknown.width());
    QVERIFY(yes.width() < no.width());
}

void TstTForm1Layout::layoutDoesNotFollowResizing()
{
    TForm1 *form = m_driver->form();
    const QRect panel = form->Panel1->geometry();
    const QRect grid = form->StringGrid1->geometry();
    form->resize(form->width() + 200, form->height() + 100);
    QCOMPARE(form->Panel1->geometry(), panel);
    form->resize(300, 200);
    QCOMPARE(form->Panel1->geometry(), panel);
    QCOMPARE(form->StringGrid1->geometry(), grid);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Application->setScaled(true);
    TstTForm1Layout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tform1layout.moc"
