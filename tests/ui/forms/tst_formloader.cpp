// SPDX-License-Identifier: MIT
#include "core/exception.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/controls.h"
#include "ui/controls/groupbox/tgroupbox.h"
#include "ui/forms/formloader.h"

#include <QBuffer>
#include <QLabel>
#include <QTest>

namespace {

// Every kind of entry the program's layouts hold, with the buddy named before its widget.
constexpr char Layout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
  <class>Root</class>
  <widget class="Root" name="Form">
    <property name="geometry"><rect><x>290</x><y>129</y><width>300</width><height>200</height></rect></property>
    <property name="windowTitle"><string>Titel</string></property>
    <property name="Left" stdset="0"><number>290</number></property>
    <widget class="TGroupBox" name="Group">
      <property name="geometry"><rect><x>10</x><y>20</y><width>200</width><height>100</height></rect></property>
      <widget class="TLabel" name="Caption">
        <property name="text"><string>&amp;Größe</string></property>
        <property name="buddy"><cstring>Box</cstring></property>
      </widget>
      <widget class="TEdit" name="Box"/>
      <widget class="TBitBtn" name="Button">
        <property name="Kind"><enum>TBitBtn::bkRetry</enum></property>
        <property name="enabled"><bool>false</bool></property>
      </widget>
      <widget class="TEdit" name="Other"/>
    </widget>
    <widget class="QLabel" name="Note">
      <property name="alignment"><enum>Qt::AlignLeft|Qt::AlignTop</enum></property>
      <property name="font"><font><family>Courier New</family><bold>true</bold></font></property>
      <property name="FontColor" stdset="0"><color><red>128</red><green>0</green><blue>0</blue></color></property>
      <property name="Unknown"><enum>Qt::AlignTop</enum></property>
    </widget>
  </widget>
  <customwidgets><customwidget><class>TBitBtn</class><extends>QPushButton</extends></customwidget></customwidgets>
  <tabstops><tabstop>Box</tabstop><tabstop>Other</tabstop></tabstops>
  <connections>
    <connection><sender>Button</sender><signal>OnClick()</signal><receiver>Form</receiver><slot>click()</slot></connection>
  </connections>
</ui>
)";

} // namespace

// The window the layout is loaded onto. The layout's connection names its slot only as the text
// "click()", so the slot has to stay known to the meta-object system under that signature.
class Root : public QWidget
{
    Q_OBJECT

  public:
    // A count and not a flag, so that a connection made twice would show as 2.
    int clicks = 0;

  public slots:
    void click() { ++clicks; }
};

class TstFormLoader : public QObject
{
    Q_OBJECT

  private slots:
    // Runs once, before the first test: the layouts name their control classes only as text.
    void initTestCase() { registerControls(); }
    void buildsTheLayoutOntoTheRoot();
    void bindsByNameOnceAllWidgetsExist();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
};

namespace {

// Loads the layout onto `root` and returns the controls made. They sit below `root` and are
// destroyed with it, so the list must not be used after it. The loader is gone on return, so
// buddies, tab order and connections have to hold without it. An exception from the loader passes
// through to the caller.
QList<QWidget *> load(QWidget &root, const QByteArray &layout)
{
    QBuffer buffer;
    // Has to come before open(): an open QBuffer ignores setData().
    buffer.setData(layout);
    buffer.open(QIODevice::ReadOnly);
    FormLoader loader(&root);
    loader.load(&buffer);
    return loader.controls();
}

QStringList namesOf(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets) {
        names << widget->objectName();
    }
    return names;
}

} // namespace

// Loads the full layout and checks the result from the root inwards: names and order first, then
// the root, the group, the button and the note.
void TstFormLoader::buildsTheLayoutOntoTheRoot()
{
    Root root;
    const QList<QWidget *> controls = load(root, Layout);
    // The controls come in document order, a parent before its children, without the root itself.
    // The indexes used in this test and the next rest on this order.
    QCOMPARE(namesOf(controls).join(u' '), QStringLiteral("Group Caption Box Button Other Note"));
    QCOMPARE(root.objectName(), QStringLiteral("Form"));
    // Of the window's geometry only the size.
    QCOMPARE(root.size(), QSize(300, 200));
    // QWidget sets this attribute when it is given a position, so it would betray that the
    // layout's 290, 129 had been applied.
    QVERIFY(!root.testAttribute(Qt::WA_Moved));
    QCOMPARE(root.windowTitle(), QStringLiteral("Titel"));
    // Root declares no such property, so the value is kept as a dynamic one.
    QCOMPARE(root.property("Left"), QVariant(290));

    auto *group = qobject_cast<TGroupBox *>(controls[0]);
    QVERIFY(group);
    QCOMPARE(group->geometry(), QRect(10, 20, 200, 100));
    // The layout nests the label directly in the group box, but its parent becomes the box's
    // client area.
    QCOMPARE(controls[1]->parentWidget(), group->clientArea());
    QCOMPARE(qobject_cast<QLabel *>(controls[1])->text(), QStringLiteral("&Größe"));

    auto *button = qobject_cast<TBitBtn *>(controls[3]);
    QVERIFY(button);
    QCOMPARE(button->Kind(), TBitBtn::bkRetry);
    QVERIFY(!button->isEnabled());

    auto *note = qobject_cast<QLabel *>(controls[5]);
    QCOMPARE(note->parentWidget(), &root);
    // Qt's form builder reads only the last name of a combination; the reader does the same.
    QCOMPARE(note->alignment(), Qt::AlignTop);
    QCOMPARE(note->font().family(), QStringLiteral("Courier New"));
    QVERIFY(note->font().bold());
    // The layout's font gives a family and bold, nothing about italics. Were the style marked as
    // set too, the label would no longer take it over from its parent's font.
    QVERIFY(!(note->font().resolveMask() & QFont::StyleResolved));
    QCOMPARE(note->property("FontColor").value<QColor>(), QColor(128, 0, 0));
    // A property the label's class does not declare, with an enum for its value, is passed over:
    // no error, and no dynamic property either.
    QVERIFY(!note->property("Unknown").isValid());
}

// Checks the three bindings made by name: the buddy, the tab order and the connection.
void TstFormLoader::bindsByNameOnceAllWidgetsExist()
{
    Root root;
    const QList<QWidget *> controls = load(root, Layout);
    QWidget *box = controls[2];
    QWidget *button = controls[3];
    // Caption names Box as its buddy before Box is made, so the name can only be resolved later.
    QCOMPARE(qobject_cast<QLabel *>(controls[1])->buddy(), box);
    // Made after the button, the other box comes before it in the tab order.
    QCOMPARE(box->nextInFocusChain(), controls[4]);
    // The signal is emitted directly, because the layout disables the button and click() does
    // nothing on a disabled one.
    emit qobject_cast<TBitBtn *>(button)->OnClick();
    QCOMPARE(root.clicks, 1);
}

void TstFormLoader::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QString>("message");
    // QSlider is a real Qt class, yet the loader does not know it: being part of Qt is not enough.
    QTest::newRow("unknown class")
        << QByteArray("<ui><widget class=\"Root\" name=\"Form\">"
                      "<widget class=\"QSlider\" name=\"Slider\"/></widget></ui>")
        << QStringLiteral("Class QSlider not found");
    // The property itself exists in every widget; it is the kind of its value that is refused. An
    // unknown property name, by contrast, was passed over above.
    QTest::newRow("unknown kind of value")
        << QByteArray("<ui><widget class=\"Root\" name=\"Form\"><property name=\"minimumSize\">"
                      "<size><width>1</width><height>2</height></size></property></widget></ui>")
        << QStringLiteral("Property minimumSize of the kind size cannot be read");
    QTest::newRow("broken XML")
        << QByteArray("<ui>\n<widget class=\"Root\" name=\"Form\">\n</ui>")
        << QStringLiteral("Layout unreadable at line 3: Opening and ending tag mismatch.");
}

void TstFormLoader::refusesWhatItCannotRead()
{
    QFETCH(QByteArray, layout);
    QFETCH(QString, message);
    // Declared outside the try block, so widgets made before the error still have their parent and
    // go with it at the end of the test.
    Root root;
    try {
        load(root, layout);
        // Reached only if the load threw nothing.
        QFAIL("no error");
    } catch (const Exception &error) {
        QCOMPARE(QString::fromStdString(error.message()), message);
    }
}

// Widgets need an application object, which this main provides.
QTEST_MAIN(TstFormLoader)
#include "tst_formloader.moc"
