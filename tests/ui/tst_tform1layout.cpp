// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "form1driver.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/groupbox/tgroupbox.h"
#include "ui/controls/label/tlabel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The densities the test is run at, in the order of the columns below.
constexpr std::array<int, 5> Densities{96, 108, 120, 144, 192};
using PerDensity = std::array<QRect, Densities.size()>;

struct Place
{
    const char *name;
    const char *parent;
    PerDensity at;
};

// Each control's place in its parent's client area, worked out by hand from the layout's
// numbers (the 96 dpi column): each Left, Top, Width and Height times dpi / 96 and rounded on
// its own, halves to the even neighbour. At 120 dpi Panel1's 14 is 17.5, so 18, and
// GroupBox1's 27 is 33.75, so 34: the edit box's left edge lies 18 + 34 + 2 + 130 = 184 px into
// the window, where rounding 14 + 27 as one sum would give 183.
const Place Places[] = {
    {"Panel1",
     "Form1",
     {QRect(14, 14, 730, 434), QRect(16, 16, 821, 488), QRect(18, 18, 912, 542),
      QRect(21, 21, 1095, 651), QRect(28, 28, 1460, 868)}},
    {"GroupBox1",
     "Panel1",
     {QRect(27, 56, 229, 185), QRect(30, 63, 258, 208), QRect(34, 70, 286, 231),
      QRect(40, 84, 344, 278), QRect(54, 112, 458, 370)}},
    {"BitBtn2",
     "GroupBox1",
     {QRect(16, 64, 200, 30), QRect(18, 72, 225, 34), QRect(20, 80, 250, 38),
      QRect(24, 96, 300, 45), QRect(32, 128, 400, 60)}},
    {"BitBtn3",
     "GroupBox1",
     {QRect(16, 104, 200, 30), QRect(18, 117, 225, 34), QRect(20, 130, 250, 38),
      QRect(24, 156, 300, 45), QRect(32, 208, 400, 60)}},
    {"GroupBox2",
     "Panel1",
     {QRect(256, 56, 464, 370), QRect(288, 63, 522, 416), QRect(320, 70, 580, 462),
      QRect(384, 84, 696, 555), QRect(512, 112, 928, 740)}},
    {"StringGrid1",
     "GroupBox2",
     {QRect(8, 17, 184, 327), QRect(9, 19, 207, 368), QRect(10, 21, 230, 409),
      QRect(12, 26, 276, 490), QRect(16, 34, 368, 654)}},
    {"GroupBox3",
     "Panel1",
     {QRect(32, 281, 185, 145), QRect(36, 316, 208, 163), QRect(40, 351, 231, 181),
      QRect(48, 422, 278, 218), QRect(64, 562, 370, 290)}},
    {"BitBtn1",
     "GroupBox3",
     {QRect(8, 80, 159, 30), QRect(9, 90, 179, 34), QRect(10, 100, 199, 38),
      QRect(12, 120, 238, 45), QRect(16, 160, 318, 60)}},
    {"BitBtn4",
     "GroupBox3",
     {QRect(8, 40, 159, 30), QRect(9, 45, 179, 34), QRect(10, 50, 199, 38), QRect(12, 60, 238, 45),
      QRect(16, 80, 318, 60)}},
    {"StaticText1",
     "Panel1",
     {QRect(27, 5, 669, 27), QRect(30, 6, 753, 30), QRect(34, 6, 836, 34), QRect(40, 8, 1004, 40),
      QRect(54, 10, 1338, 54)}},
    // Sizes that follow the content: the height is the content's, so only the top-left corner
    // and, for the edit box, the width are written here, with a height of 0.
    {"Edit1",
     "GroupBox1",
     {QRect(104, 16, 56, 0), QRect(117, 18, 63, 0), QRect(130, 20, 70, 0), QRect(156, 24, 84, 0),
      QRect(208, 32, 112, 0)}},
    {"Label1",
     "GroupBox1",
     {QRect(24, 21, 0, 0), QRect(27, 24, 0, 0), QRect(30, 26, 0, 0), QRect(36, 32, 0, 0),
      QRect(48, 42, 0, 0)}},
    {"Label3",
     "GroupBox2",
     {QRect(240, 32, 0, 0), QRect(270, 36, 0, 0), QRect(300, 40, 0, 0), QRect(360, 48, 0, 0),
      QRect(480, 64, 0, 0)}},
    {"Label2",
     "Panel1",
     {QRect(520, 32, 0, 0), QRect(585, 36, 0, 0), QRect(650, 40, 0, 0), QRect(780, 48, 0, 0),
      QRect(1040, 64, 0, 0)}},
};

// The other numbers that scale, by hand in the same way. Font heights (-21, -13) and the grid's
// text margin (3) round halves away from zero: -13 at 144 dpi is -19.5, so -20. The button
// pictures go by steps: 16 px up to 120 dpi, 24 px below 169 dpi, then 32.
struct Scaled
{
    int dpi;
    QSize window;
    int titleFont;
    int gridFont;
    int colWidth;
    int rowHeight;
    int textMargin;
    int glyph;
    // Edit1's top-left corner in the window under a caption band of 18 px, the designed one:
    // Panel1, GroupBox1 and Edit1 added up with the band and the client area's 2 px inset.
    QPoint edit1InWindow;
    // GroupBox1's client area under that band: 2 px in from each side, 2 px above the bottom.
    QRect groupBox1Client;
};

const Scaled Scalings[] = {
    {96, QSize(761, 477), 21, 13, 80, 18, 3, 16, QPoint(147, 104), QRect(2, 18, 225, 165)},
    {108, QSize(856, 537), 24, 15, 90, 20, 3, 16, QPoint(165, 115), QRect(2, 18, 254, 188)},
    {120, QSize(951, 596), 26, 16, 100, 22, 4, 16, QPoint(184, 126), QRect(2, 18, 282, 211)},
    {144, QSize(1142, 716), 32, 20, 120, 27, 5, 24, QPoint(219, 147), QRect(2, 18, 340, 258)},
    {192, QSize(1522, 954), 42, 26, 160, 36, 6, 32, QPoint(292, 190), QRect(2, 18, 454, 350)},
};

// The caption band the layout was designed with.
constexpr int DesignCaptionBand = 18;

// QLineEdit around a line of text of the given height: it makes room for
// QFontMetrics::height(), but for no less than a small icon less 2 px, nor than 14 px.
int lineEditHeight(const QFont &font, int textHeight)
{
    QLineEdit lineEdit;
    lineEdit.setFont(font);
    const int iconSize = lineEdit.style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int floor = std::max(14, iconSize - 2);
    return lineEdit.sizeHint().height() - std::max(QFontMetrics(font).height(), floor) +
           std::max(textHeight, floor);
}

} // namespace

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
    void editBoxLandsAtItsDesignedPlace_data();
    void editBoxLandsAtItsDesignedPlace();
    void designFontGivesTheDesignedCaptionBand();
    void autoSizedControlsFitTheirContent();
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
    QRect place(const Place &place) const { return place.at[m_column]; }

    int m_dpi = 96;
    int m_column = -1;
    const Scaled *m_scaled = nullptr;
    std::unique_ptr<Form1Driver> m_driver;
};

void TstTForm1Layout::initTestCase()
{
    m_dpi = qEnvironmentVariableIntValue("ELEMENTSUCHE_TEST_DPI");
    if (m_dpi == 0) {
        m_dpi = 96;
    }
    const auto column = std::find(Densities.begin(), Densities.end(), m_dpi);
    QVERIFY2(column != Densities.end(), "no places written out for this density");
    m_column = int(column - Densities.begin());
    m_scaled = &Scalings[m_column];
    QCOMPARE(m_scaled->dpi, m_dpi);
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
    QCOMPARE(form->size(), m_scaled->window);
    QCOMPARE(form->windowTitle(), QStringLiteral("Suche nach dem Vorhandensein eines Elements"));
}

void TstTForm1Layout::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("expected");
    for (const Place &row : Places) {
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.parent)
                                << place(row);
    }
}

void TstTForm1Layout::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, expected);
    TForm1 *form = m_driver->form();
    auto *control = form->findChild<QWidget *>(name);
    QVERIFY(control);
    QWidget *expectedParent =
        parent == QLatin1String("Form1") ? form : form->findChild<QWidget *>(parent);
    if (auto *groupBox = qobject_cast<TGroupBox *>(expectedParent)) {
        expectedParent = groupBox->clientArea();
    }
    QCOMPARE(control->parentWidget(), expectedParent);
    QCOMPARE(control->pos(), expected.topLeft());
    if (expected.width() > 0) {
        QCOMPARE(control->width(), expected.width());
    }
    if (expected.height() > 0) {
        QCOMPARE(control->height(), expected.height());
    }
}

void TstTForm1Layout::editBoxLandsAtItsDesignedPlace_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("textHeight");
    QTest::newRow("platform default") << QApplication::font() << 0;
    // Fonts whose ascent and descent, each rounded, come out a row short of their text, and
    // small enough for the window to take them as they are at every density (larger ones
    // would be cut by the layout and taken smaller). DejaVu Sans at 10 px: 9 + 2 px rounded,
    // while the text needs 11.64 px, so 12 rows. Written out, not measured, so the test cannot
    // follow a wrong measure; the platform default row measures with Qt's own label instead.
    QFont sans(QStringLiteral("DejaVu Sans"));
    sans.setPixelSize(10);
    QTest::newRow("DejaVu Sans 10 px") << sans << 12;
    // A font with leading, whose rounded ascent and descent come to 12 px for 12.28 px of text.
    QFont withLeading(QStringLiteral("Liberation Sans"));
    withLeading.setPixelSize(11);
    QTest::newRow("Liberation Sans 11 px") << withLeading << 13;
}

// The window's default font makes caption bands and labels of its text's height: the labels are
// that high, the group boxes' client areas start that far plus 3 px below their tops, and the
// controls inside move with them from their designed places under an 18 px band.
void TstTForm1Layout::editBoxLandsAtItsDesignedPlace()
{
    QFETCH(QFont, font);
    QFETCH(int, textHeight);
    if (textHeight == 0) {
        textHeight = QLabel(QStringLiteral("Suchgröße")).sizeHint().height();
    }
    const QFont platformFont = QApplication::font();
    QApplication::setFont(font);
    Form1Driver driver;
    QApplication::setFont(platformFont);

    TForm1 *form = driver.form();
    QCOMPARE(form->Label1->height(), textHeight);
    QCOMPARE(form->Label2->height(), textHeight);
    for (const TGroupBox *box : {form->GroupBox1, form->GroupBox2, form->GroupBox3}) {
        QCOMPARE(box->clientArea()->y(), textHeight + 3);
    }
    const QPoint expected = m_scaled->edit1InWindow + QPoint(0, textHeight + 3 - DesignCaptionBand);
    QCOMPARE(form->Edit1->mapTo(form, QPoint()), expected);
    QCOMPARE(form->Edit1->height(), lineEditHeight(font, textHeight));
}

void TstTForm1Layout::designFontGivesTheDesignedCaptionBand()
{
    // A default font whose text is 15 px high, like the one the layout was designed with,
    // gives the designed 18 px caption band.
    QFont designFont(QStringLiteral("Liberation Sans"));
    designFont.setPixelSize(13);
    const QFont platformFont = QApplication::font();
    QApplication::setFont(designFont);
    Form1Driver driver;
    QApplication::setFont(platformFont);

    TForm1 *form = driver.form();
    QCOMPARE(form->Label1->height(), 15);
    QCOMPARE(form->GroupBox1->clientArea()->geometry(), m_scaled->groupBox1Client);
    QCOMPARE(form->Edit1->mapTo(form, QPoint()), m_scaled->edit1InWindow);
}

// A label is as large as the platform's label with its text and font; the edit box is as high as
// QLineEdit around a line of such a label's height. Their corners are among the
// places above.
void TstTForm1Layout::autoSizedControlsFitTheirContent()
{
    TForm1 *form = m_driver->form();
    const QFont font = form->Edit1->font();
    QLabel line(QStringLiteral("12"));
    line.setFont(font);
    QCOMPARE(form->Edit1->height(), lineEditHeight(font, line.sizeHint().height()));
    for (const TLabel *label : {form->Label1, form->Label2, form->Label3}) {
        QLabel plain(label->text(), label->parentWidget());
        plain.setFont(label->font());
        QCOMPARE(label->size(), plain.sizeHint());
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
                                 << "Times New Roman" << m_scaled->titleFont << true
                                 << QColor(128, 0, 0);
    QTest::newRow("Label3") << "Label3"
                            << "Times New Roman" << m_scaled->titleFont << true
                            << QColor(0, 128, 0);
    QTest::newRow("StringGrid1") << "StringGrid1"
                                 << "Courier New" << m_scaled->gridFont << false
                                 << QColor(128, 0, 0);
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
    QCOMPARE(control->font().pixelSize(), height);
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
    QCOMPARE(grid->DefaultColWidth(), m_scaled->colWidth);
    QCOMPARE(grid->DefaultRowHeight(), m_scaled->rowHeight);
    QCOMPARE(grid->TextMargin(), m_scaled->textMargin);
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
        QCOMPARE(button->glyphSize(), m_scaled->glyph);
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
