// SPDX-License-Identifier: MIT
#include "accessibilitylistener.h"
#include "ui/controls/label/tlabel.h"
#include "ui/forms/tform.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

class TstTLabel : public QObject
{
    Q_OBJECT

  private slots:
    void sizeFollowsCaptionAndFont_data();
    void sizeFollowsCaptionAndFont();
    void topLeftStaysAsTheCaptionGrows();
    void announcesEachCaptionGiven_data();
    void announcesEachCaptionGiven();
};

namespace {

QFont boldLarge()
{
    QFont font;
    font.setPointSize(20);
    font.setBold(true);
    return font;
}

} // namespace

void TstTLabel::sizeFollowsCaptionAndFont_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QFont>("font");
    QTest::newRow("answer in the default font") << u"NEIN"_s << QFont();
    QTest::newRow("answer in a large bold font") << u"JA"_s << boldLarge();
    QTest::newRow("placeholder") << u"???"_s << boldLarge();
    // Must be measured as its nine visible characters, not as a bold JA.
    QTest::newRow("markup is text") << u"<b>JA</b>"_s << QFont();
    QTest::newRow("empty") << QString() << QFont();
}

// As wide as QLabel wants to be for the same plain text, and one line of the font high.
void TstTLabel::sizeFollowsCaptionAndFont()
{
    QFETCH(QString, caption);
    QFETCH(QFont, font);
    TLabel label;
    label.loaded(); // as its form does once the layout is read
    label.setFont(font);
    label.setCaption(caption);

    // Supplies the width only. It is set to plain text because a QLabel by default detects markup
    // and would measure that caption as two bold letters.
    QLabel yardstick;
    yardstick.setTextFormat(Qt::PlainText);
    yardstick.setFont(font);
    yardstick.setText(caption);
    // The sum is rounded up once: an ascent of 11.1 and a descent of 2.8 give 13.9 and so 14 px,
    // where rounding each part up would give 15.
    const QFontMetricsF metrics(font);
    QCOMPARE(label.size(), QSize(yardstick.sizeHint().width(),
                                 int(std::ceil(metrics.ascent() + metrics.descent()))));
    QCOMPARE(label.text(), caption);
}

// Growth must go right and down only, whether from a longer caption or a larger font, so the
// position is checked after both.
void TstTLabel::topLeftStaysAsTheCaptionGrows()
{
    TLabel label;
    label.move(30, 40);
    label.setCaption(u"JA"_s);
    const int shortWidth = label.width();
    label.setCaption(u"NEIN"_s);
    QCOMPARE(label.pos(), QPoint(30, 40));
    QVERIFY(label.width() > shortWidth);
    label.setFont(boldLarge());
    QCOMPARE(label.pos(), QPoint(30, 40));
}

void TstTLabel::announcesEachCaptionGiven_data()
{
    QTest::addColumn<bool>("announces");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("heard");
    const QStringList answers{u"NEIN"_s, u"NEIN"_s, u"JA"_s};
    QTest::newRow("one that announces, the same answer twice") << true << answers << answers;
    QTest::newRow("one that does not") << false << answers << QStringList();
}

// An answer equal to the one shown is still told: the screen reader's user cannot see that it
// was written again.
void TstTLabel::announcesEachCaptionGiven()
{
    QFETCH(bool, announces);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, heard);
    TForm form;
    auto *label = new TLabel(&form);
    label->setProperty("announcesCaptions", announces);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Declared before the listener, whose callback holds a reference to it, so that it outlives
    // the listener.
    QStringList told;
    AccessibilityListener listener([&told](QAccessibleEvent *event) {
        // Name changes of objects without the notification role are passed over and do not count
        // as announcements.
        if (event->type() == QAccessible::NameChanged &&
            event->accessibleInterface()->role() == QAccessible::Notification) {
            told << event->accessibleInterface()->text(QAccessible::Name);
        }
    });
    for (const QString &caption : std::as_const(captions)) {
        // Waiting for one more entry before the next caption ties each announcement to its
        // caption: after the second NEIN the list must hold two, so a swallowed repeat fails here.
        const qsizetype before = told.size();
        label->setCaption(caption);
        QCOMPARE(label->text(), caption);
        if (announces) {
            QTRY_COMPARE(told.size(), before + 1);
        }
    }
    // Gives a late or surplus announcement time to arrive before the final comparison; for the
    // label that does not announce, this is the only wait.
    QTest::qWait(50);
    QCOMPARE(told, heard);
}

QTEST_MAIN(TstTLabel)
#include "tst_tlabel.moc"
