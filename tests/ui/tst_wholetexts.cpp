// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "form1driver.h"
#include "testdensity.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/groupbox/tgroupbox.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Where the caption of a group box starts, at 96 dpi: its frame's corner is left visible to
// either side of it.
constexpr int CaptionIndent = 8;

// The window made while the desktop's font is the given one.
std::unique_ptr<Form1Driver> windowWithDesktopFont(const QFont &font)
{
    const QFont platformFont = QApplication::font();
    QApplication::setFont(font);
    auto driver = std::make_unique<Form1Driver>();
    QApplication::setFont(platformFont);
    return driver;
}

QString pathOf(const QWidget *widget)
{
    QStringList names;
    for (; widget; widget = widget->parentWidget()) {
        names.prepend(widget->objectName());
    }
    return names.join(u'/');
}

// The controls the layout names, each a property of the window.
QList<QWidget *> namedControls(const QWidget *form)
{
    QList<QWidget *> controls;
    for (QWidget *child : form->findChildren<QWidget *>()) {
        const QByteArray name = child->objectName().toLatin1();
        if (!name.isEmpty() && form->metaObject()->indexOfProperty(name.constData()) >= 0) {
            controls.append(child);
        }
    }
    return controls;
}

// Where `rect`, given in `widget`, is cut by the visible area of the widget or of one of the
// widgets it lies in; an empty string when it is whole. `what` names it in the answer.
QString cutOf(const QString &what, const QWidget *widget, QRect rect)
{
    for (; widget; rect.translate(widget->pos()), widget = widget->parentWidget()) {
        if (!widget->contentsRect().contains(rect)) {
            return u"%1 cut by %2 (%3,%4 %5x%6 outside %7,%8 %9x%10)"_s.arg(what)
                .arg(pathOf(widget))
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height())
                .arg(widget->contentsRect().x())
                .arg(widget->contentsRect().y())
                .arg(widget->contentsRect().width())
                .arg(widget->contentsRect().height());
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return {};
}

int textHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return int(std::ceil(metrics.ascent() + metrics.descent()));
}

} // namespace

// The window under the desktop fonts of GNOME, KDE and the others at each density it is run at:
// every text of it is whole and no control runs into another, all measured with the font each
// control really draws with.
class TstWholeTexts : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void textsAreWhole_data();
    void textsAreWhole();
    void desktopFontThatFitsIsKept();

  private:
    void checkLabel(const QLabel *label);
    void checkButton(const TBitBtn *button);
    void checkGroupBox(const QGroupBox *box);
    void checkNoOverlaps(const QList<QWidget *> &controls);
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

    const QList<QWidget *> controls = namedControls(form);
    QCOMPARE(controls.size(), 14);
    for (const QWidget *control : controls) {
        if (auto *label = qobject_cast<const QLabel *>(control)) {
            checkLabel(label);
        } else if (auto *button = qobject_cast<const TBitBtn *>(control)) {
            checkButton(button);
        } else if (auto *box = qobject_cast<const QGroupBox *>(control)) {
            checkGroupBox(box);
        }
        const QString cut = cutOf(pathOf(control), control->parentWidget(), control->geometry());
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    checkNoOverlaps(controls);
}

void TstWholeTexts::checkLabel(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QRect text = QStyle::alignedRect(
        label->layoutDirection(), label->alignment(),
        QSize(metrics.horizontalAdvance(label->text()), textHeight(label->font())),
        label->contentsRect());
    QVERIFY2(label->contentsRect().contains(text),
             qPrintable(u"%1: text %2 px wide, %3 px high in %4 x %5"_s.arg(pathOf(label))
                            .arg(text.width())
                            .arg(text.height())
                            .arg(label->contentsRect().width())
                            .arg(label->contentsRect().height())));
    const QString cut = cutOf(pathOf(label) + u"'s text"_s, label, text);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

// The picture and the caption side by side, the spacing between them, within the part of the
// button inside its frame: neither runs over the frame or into the other.
void TstWholeTexts::checkButton(const TBitBtn *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QSize caption = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    const int needed = button->iconSize().width() + button->Spacing() + caption.width();
    QVERIFY2(needed <= contents.width(),
             qPrintable(u"%1: picture, spacing and caption need %2 px, %3 px inside the frame"_s
                            .arg(pathOf(button))
                            .arg(needed)
                            .arg(contents.width())));
    QVERIFY2(textHeight(button->font()) <= contents.height(), qPrintable(pathOf(button)));
}

void TstWholeTexts::checkGroupBox(const QGroupBox *box)
{
    const int indent = int(std::lround(CaptionIndent * box->logicalDpiX() / 96.0));
    const int caption = QFontMetrics(box->font()).size(Qt::TextShowMnemonic, box->title()).width();
    QVERIFY2(
        indent + caption + indent <= box->width(),
        qPrintable(
            u"%1: caption %2 px wide in %3 px"_s.arg(pathOf(box)).arg(caption).arg(box->width())));
}

void TstWholeTexts::checkNoOverlaps(const QList<QWidget *> &controls)
{
    for (const QWidget *one : controls) {
        for (const QWidget *other : controls) {
            if (one != other && one->parentWidget() == other->parentWidget()) {
                QVERIFY2(!one->geometry().intersects(other->geometry()),
                         qPrintable(pathOf(one) + u" runs into "_s + other->objectName()));
            }
        }
    }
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
