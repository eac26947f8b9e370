// SPDX-License-Identifier: MIT
#include "accessibilitylistener.h"
#include "app/tapplication.h"
#include "form1driver.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/groupbox/tgroupbox.h"
#include "ui/controls/label/tlabel.h"

#include <QAccessible>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every interface below the root, depth first, as "role name".
void walk(QAccessibleInterface *iface, QStringList &seen)
{
    seen << u"%1 %2"_s.arg(iface->role()).arg(iface->text(QAccessible::Name));
    // The grid gets its own entry but its cells are left out: with 30000 rows they would swamp the
    // list.
    if (iface->tableInterface()) {
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i) {
        walk(iface->child(i), seen);
    }
}

} // namespace

// The window as a screen reader meets it.
class TstAccessibility : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void windowIsAWindowNamedByItsCaption();
    void editBoxIsNamedByItsLabel();
    void eachGroupAppearsOnce_data();
    void eachGroupAppearsOnce();
    void answerIsAnnouncedWhenItChanges();
    void windowTellsWhatChanged_data();
    void windowTellsWhatChanged();
    void gridIsANamedTable();
    void editBoxTextIsOneRun_data();
    void editBoxTextIsOneRun();

  private:
    void hear(QAccessibleEvent *event);

    // Owns the window; init() replaces it before each test.
    std::unique_ptr<Form1Driver> m_driver;
    // What an assistive tool is told: "object name" for each object that announced a new name,
    // and the texts of the notifications shown, each in its order.
    QStringList m_nameChanges;
    QStringList m_announcements;
    // Not owned, and null until the first notification. It belongs to the current window, so
    // init() resets it.
    QAccessibleInterface *m_announcer = nullptr;
    // Declared last on purpose: the lists exist before the callback can run, and the listener is
    // destroyed before them and before the window.
    AccessibilityListener m_listener{[this](QAccessibleEvent *event) { hear(event); }};
};

void TstAccessibility::init()
{
    m_driver = std::make_unique<Form1Driver>();
    // Cleared only after the new driver is in place. The assignment builds the new window first
    // and then destroys the old one, and whatever either announces meanwhile must not count for
    // the test.
    m_nameChanges.clear();
    m_announcements.clear();
    m_announcer = nullptr;
}

// Sorts the events into the two lists and ignores the rest. The text is read at once, as the event
// comes in, because a later step can change it again.
void TstAccessibility::hear(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    if (event->type() == QAccessible::NameChanged) {
        // The object's name tells which control spoke, as in "Label3 JA".
        m_nameChanges << event->object()->objectName() + u' ' + source->text(QAccessible::Name);
    } else if (event->type() == QAccessible::ObjectShow &&
               source->role() == QAccessible::Notification) {
        m_announcements << source->text(QAccessible::Name);
        m_announcer = source;
    }
}

void TstAccessibility::windowIsAWindowNamedByItsCaption()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_driver->form());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Suche nach dem Vorhandensein eines Elements"_s);
}

void TstAccessibility::editBoxIsNamedByItsLabel()
{
    TForm1 *form = m_driver->form();
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(form->Edit1);
    QCOMPARE(edit->role(), QAccessible::EditableText);
    QCOMPARE(edit->text(QAccessible::Name), u"Suchgröße"_s);
    const auto labels = edit->relations(QAccessible::Label);
    // Also guards first() below, which needs a list that is not empty.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), form->Label1);
}

void TstAccessibility::eachGroupAppearsOnce_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("GroupBox1") << u"Eingabeparameter"_s;
    QTest::newRow("GroupBox2") << u"Ausgabeparameter"_s;
    QTest::newRow("GroupBox3") << u"Programmsteuerung"_s;
}

void TstAccessibility::eachGroupAppearsOnce()
{
    QFETCH(QString, caption);
    QStringList seen;
    walk(QAccessible::queryAccessibleInterface(m_driver->form()), seen);
    // The filter looks for the caption after a space, whatever the role. A group whose inner
    // widget or label repeated the caption would give 2.
    QCOMPARE(seen.filter(u" "_s + caption).size(), 1);
    // Pins the single hit to the grouping role. Both sides write the role as its number, as walk()
    // does.
    QVERIFY(seen.contains(u"%1 %2"_s.arg(QAccessible::Grouping).arg(caption)));
}

void TstAccessibility::answerIsAnnouncedWhenItChanges()
{
    m_driver->fill();
    // The value is taken from the filled grid, so the search is bound to find it.
    m_driver->search(m_driver->form()->StringGrid1->Cells(1, 7));
    m_driver->reset();
    m_driver->fill();
    // Relies on a fill never producing 30001.
    m_driver->search(u"30001"_s);
    QCOMPARE(m_nameChanges, QStringList({u"Label3 JA"_s, u"Label3 ???"_s, u"Label3 NEIN"_s}));
}

// Steps: "fill", "reset", or "search TEXT"; the window tells what each changed once it is over.
void TstAccessibility::windowTellsWhatChanged_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("told");

    const QString filled = u"Zahlenfeld zufällig festgelegt."_s;
    const QString reset = u"Zahlenfeld auf 0 zurückgesetzt."_s;
    QTest::newRow("fill") << QStringList{u"fill"_s} << QStringList{filled};
    QTest::newRow("answer") << QStringList{u"fill"_s, u"search 30001"_s}
                            << QStringList{filled, u"NEIN"_s};
    // After the reset all values are zero, so 12 is not found either. The second NEIN must be told
    // although the last answer was the same, which a comparison of old and new label text would
    // miss.
    QTest::newRow("the same answer twice")
        << QStringList{u"fill"_s, u"reset"_s, u"search 12"_s, u"fill"_s, u"search 30001"_s}
        << QStringList{filled, u"??? "_s + reset, u"NEIN"_s, filled, u"NEIN"_s};
    // A reset tells the label and the message in one announcement, not in two.
    QTest::newRow("reset with the answer gone")
        << QStringList{u"fill"_s, u"search 30001"_s, u"reset"_s}
        << QStringList{filled, u"NEIN"_s, u"??? "_s + reset};
    // The second reset changes neither label nor values and is told in full all the same.
    QTest::newRow("reset again, the answer already gone")
        << QStringList{u"fill"_s, u"reset"_s, u"reset"_s}
        << QStringList{filled, u"??? "_s + reset, u"??? "_s + reset};
    QTest::newRow("the zeros searched") << QStringList{u"fill"_s, u"reset"_s, u"search 0"_s}
                                        << QStringList{filled, u"??? "_s + reset, u"JA"_s};
    // 12a does not convert to a number, so the search tells nothing and only the fill is heard.
    QTest::newRow("no number, nothing changed")
        << QStringList{u"fill"_s, u"search 12a"_s} << QStringList{filled};
}

// Plays the steps of a row on the window and compares all that was announced. Each row has to
// announce something, because m_announcer is used at the end; starting with a fill ensures that.
void TstAccessibility::windowTellsWhatChanged()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, told);

    for (const QString &step : std::as_const(steps)) {
        if (step == u"fill"_s) {
            m_driver->fill();
        } else if (step == u"reset"_s) {
            m_driver->reset();
        } else {
            // Everything after the first space: "search 30001" gives "30001".
            m_driver->search(step.section(u' ', 1));
        }
        // Lets the window finish its telling before the next step, so that each step is heard on
        // its own.
        QCoreApplication::processEvents();
    }
    QCOMPARE(m_announcements, told);
    // Part of the window, yet never met by a screen reader that reads the window.
    QCOMPARE(m_announcer->parent(), QAccessible::queryAccessibleInterface(m_driver->form()));
    QVERIFY(m_announcer->state().invisible);
}

void TstAccessibility::gridIsANamedTable()
{
    QAccessibleInterface *grid =
        QAccessible::queryAccessibleInterface(m_driver->form()->StringGrid1);
    QCOMPARE(grid->role(), QAccessible::Table);
    QCOMPARE(grid->text(QAccessible::Name), u"Zahlenfeld"_s);
    // The header row is not counted.
    QCOMPARE(grid->tableInterface()->rowCount(), 30000);
    QCOMPARE(grid->tableInterface()->columnCount(), 2);

    // Row first, then column, both from zero, the reverse of Cells(). The last row has index 29999
    // and the header 30000.
    QAccessibleTableCellInterface *cell =
        grid->tableInterface()->cellAt(29999, 1)->tableCellInterface();
    QCOMPARE(cell->rowIndex(), 29999);
    QCOMPARE(cell->columnIndex(), 1);
    QCOMPARE(cell->rowHeaderCells().first()->text(QAccessible::Name), u"30000"_s);
    QCOMPARE(cell->columnHeaderCells().first()->text(QAccessible::Name), u"Value"_s);
}

// The attributes are the same over the whole text: one run, wherever it is asked for.
void TstAccessibility::editBoxTextIsOneRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("end");

    QTest::newRow("start") << u"12"_s << 0 << 2;
    QTest::newRow("last character") << u"30001"_s << 4 << 5;
    // The position behind the last character is a valid place for the cursor, so it must be
    // answered like the others.
    QTest::newRow("end of the text") << u"30001"_s << 5 << 5;
    QTest::newRow("empty") << QString() << 0 << 0;
}

void TstAccessibility::editBoxTextIsOneRun()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, end);

    m_driver->form()->Edit1->setText(text);
    QAccessibleTextInterface *edit =
        QAccessible::queryAccessibleInterface(m_driver->form()->Edit1)->textInterface();
    // -1 is never an expected result, so an interface that leaves the two untouched fails.
    int runStart = -1;
    int runEnd = -1;
    edit->attributes(offset, &runStart, &runEnd);
    QCOMPARE(runStart, 0);
    QCOMPARE(runEnd, end);
}

// Written out instead of using Qt's macro, because the window runs under a TApplication. Scaling
// is switched on before qExec(), since init() builds the first window there.
int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Application->setScaled(true);
    TstAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
