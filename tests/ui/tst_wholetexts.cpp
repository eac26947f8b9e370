// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "form1driver.h"
#include "testdensity.h"
#include "wholetexts.h"

#include <QFontInfo>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window made while the desktop's font is the given one.
std::unique_ptr<Form1Driver> windowWithDesktopFont(const QFont &font)
{
    const QFont platformFont = QApplication::font();
    QApplication::setFont(font);
    auto driver = std::make_unique<Form1Driver>();
    QApplication::setFont(platformFont);
    return driver;
}

} // namespace

// The window under the desktop fonts of GNOME, KDE and the others at each density it is run at:
// every text of it is whole and no control runs into another (WholeTexts), all measured with the
// font each control really draws with.
class TstWholeTexts : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void textsAreWhole_data();
    void textsAreWhole();
    void desktopFontThatFitsIsKept();
};

void TstWholeTexts::initTestCase()
{
    const QWidget probe;
    QCOMPARE(probe.logicalDpiY(), askedTestDensity());
}

void TstWholeTexts::textsAreWhole_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("package");
    QTest::newRow("GNOME: Cantarell 11") << u"Cantarell"_s << 11 << u"fonts-cantarell"_s;
    QTest::newRow("KDE: Noto Sans 10") << u"Noto Sans"_s << 10 << u"fonts-noto-core"_s;
    QTest::newRow("Xfce: DejaVu Sans 10") << u"DejaVu Sans"_s << 10 << u"fonts-dejavu-core"_s;
}

void TstWholeTexts::textsAreWhole()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, package);
    const QFont desktop(family, points);
    QVERIFY2(QFontInfo(desktop).family() == family,
             qPrintable(u"%1 is not installed (Debian: %2); it draws in %3"_s.arg(
                 family, package, QFontInfo(desktop).family())));
    const auto driver = windowWithDesktopFont(desktop);
    TForm1 *form = driver->form();

    // The desktop's face, at no larger a size than the desktop's.
    const QFont used = form->Label2->font();
    QCOMPARE(QFontInfo(used).family(), family);
    QVERIFY(QFontInfo(used).pixelSize() <= QFontInfo(desktop).pixelSize());

    const QStringList faults = WholeTexts::faultsIn(form);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A desktop font the layout holds is taken as it is, not made smaller or larger.
void TstWholeTexts::desktopFontThatFitsIsKept()
{
    const QFont small(u"DejaVu Sans"_s, 7);
    const auto driver = windowWithDesktopFont(small);
    TForm1 *form = driver->form();
    const QList<QWidget *> controls = {form->Label1, form->Label2, form->BitBtn3, form->GroupBox1};
    for (const QWidget *control : controls) {
        QCOMPARE(control->font(), small);
    }
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Application->setScaled(true);
    TstWholeTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wholetexts.moc"
