// SPDX-License-Identifier: MIT
#include "testdensity.h"
#include "ui/controls/edit/tedit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The edit box as the window has it: 56 design pixels wide, scaled to the screen's density, in
// a shown and active window.
struct Fixture
{
    // Builds the window in the order the tests rely on: the label becomes the buddy of the box,
    // which gives the box its accessible name, and the focus is set only once the window is
    // active, since key events and focus checks need that. A window that fails to become active
    // ends the program through qFatal, as a QVERIFY in a constructor would only leave the
    // constructor.
    Fixture()
    {
        window.resize(200, 80);
        label = new QLabel(u"Suchgr\u00f6\u00dfe"_s, &window);
        edit = new TEdit(&window);
        label->setBuddy(edit);
        // 56 pixels at 96 dpi, 84 at 144. The integer division comes last, so that a density such
        // as 120 still gives 70.
        edit->setGeometry(104, 16, 56 * window.logicalDpiY() / 96, 23);
        edit->loaded();
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("the window did not become active");
        }
        // This reason leaves the text unselected, so a test starts with the cursor or selection it
        // sets itself.
        edit->setFocus(Qt::OtherFocusReason);
    }

    // Owns the label and the box as their parent; the two pointers only refer to them and must not
    // be deleted.
    QWidget window;
    QLabel *label = nullptr;
    TEdit *edit = nullptr;
};

// Pastes through the key, as a user does. The bytes are stored under an explicit UTF-8 type, so
// they go to the clipboard as they are, NUL bytes included. The clipboard takes ownership of the
// mime data.
void paste(TEdit *edit, const QByteArray &utf8)
{
    auto *mime = new QMimeData;
    mime->setData(u"text/plain;charset=utf-8"_s, utf8);
    QGuiApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Makes whole copies only, so that no UTF-8 sequence is cut in two: 4 MiB of a 10 byte pattern are
// 419430 copies, or 4194300 bytes. The pattern must not be empty, as its size is the divisor.
QByteArray repeated(const QByteArray &pattern, int mebibytes)
{
    return pattern.repeated(qsizetype(mebibytes) * (1 << 20) / pattern.size());
}

// A character outside the view has an empty rectangle, which is how the tests find out what is
// scrolled into sight.
bool shows(const TEdit *edit, qsizetype position)
{
    return !edit->characterRect(position).isEmpty();
}

// Pixels drawn in text colours inside the frame, the cursor's own line left out: a line whose
// laid out stretch missed the view has none. The input method's cursor box reaches 5 pixels
// left and 4 right of that line.
int inkBesideTheCursor(TEdit *edit)
{
    const QImage image = edit->grab().toImage();
    const QRect cursor =
        edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(5, 0, -4, 0);
    // Whatever has neither of these two colours counts as text, including the blended pixels at
    // the edges of letters and the text on a selection.
    const QList<QColor> backgrounds = {edit->palette().color(QPalette::Base),
                                       edit->palette().color(QPalette::Highlight)};
    // Three pixels in from each side, so that the frame is not counted. Both bounds of a QRect are
    // inclusive, hence the <= in the loops.
    const QRect inside = edit->rect().adjusted(3, 3, -3, -3);
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if ((x < cursor.left() || x > cursor.right()) &&
                !backgrounds.contains(image.pixelColor(x, y))) {
                ++ink;
            }
        }
    }
    return ink;
}

} // namespace

// Each test but initTestCase and the one for the height builds its own Fixture, so text, focus and
// undo steps start afresh. The clipboard is shared, so a test that pastes fills it first.
class TstTEdit : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void keys_data();
    void keys();
    void selectsAllOnKeyboardFocusOnly_data();
    void selectsAllOnKeyboardFocusOnly();
    void pasteReplacesTheSelection();
    void mouseSelects();
    void dropInsertsTheTextWhereItFalls();
    void hugeStrangeTextsStayWholeAndOnlyTheirVisiblePartIsLaidOut_data();
    void hugeStrangeTextsStayWholeAndOnlyTheirVisiblePartIsLaidOut();
    void drawsLikeQLineEdit_data();
    void drawsLikeQLineEdit();
    void heightFollowsTheFontAsQLineEdits_data();
    void heightFollowsTheFontAsQLineEdits();
    void inputMethodComposesAndSeesOnlyTheNearText();
    void accessibleEditableText();
};

// Qt Test runs this first and skips the other tests if it fails, so no pixels are compared at a
// density other than the one asked for.
void TstTEdit::initTestCase()
{
    QCOMPARE(QWidget().logicalDpiX(), askedTestDensity());
}

void TstTEdit::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("expectedCursor");
    const QString words = u"foo bar baz"_s;
    // A letter in a key sequence is pressed without Shift and so comes out small. A sequence holds
    // four key combinations at most.
    QTest::newRow("typeInTheMiddle")
        << words << 3 << QKeySequence(u"X, Y"_s) << u"fooxy bar baz"_s << QString() << 5;
    QTest::newRow("typingReplacesTheSelection")
        << words << -1 << QKeySequence(u"Z"_s) << u"z"_s << QString() << 1;
    // A text of four code units: Backspace takes only the last mark and leaves the cursor at 3,
    // while Delete in the next row removes the letter with both marks, three units at once.
    QTest::newRow("backspaceTakesOneMark")
        << u"xa\u0301\u0323"_s << 4 << QKeySequence(Qt::Key_Backspace) << u"xa\u0301"_s << QString()
        << 3;
    QTest::newRow("deleteTakesTheWholeCharacter")
        << u"xa\u0301\u0323y"_s << 1 << QKeySequence(Qt::Key_Delete) << u"xy"_s << QString() << 1;
    QTest::newRow("rightStepsOverASurrogatePair")
        << u"\U0001F600a"_s << 0 << QKeySequence(u"Right, X"_s) << u"\U0001F600xa"_s << QString()
        << 3;
    QTest::newRow("shiftEndSelects")
        << words << 4 << QKeySequence(u"Shift+End"_s) << words << u"bar baz"_s << 11;
    QTest::newRow("shiftHomeSelects")
        << words << 7 << QKeySequence(u"Shift+Home"_s) << words << u"foo bar"_s << 0;
    QTest::newRow("ctrlRightSelectsWords")
        << words << 0 << QKeySequence(u"Ctrl+Shift+Right, Ctrl+Shift+Right"_s) << words
        << u"foo bar "_s << 8;
    QTest::newRow("ctrlBackspaceTakesAWord")
        << words << 11 << QKeySequence(u"Ctrl+Backspace"_s) << u"foo bar "_s << QString() << 8;
    QTest::newRow("undoAndRedo") << words << 11 << QKeySequence(u"!, ?, Ctrl+Z, Ctrl+Shift+Z"_s)
                                 << u"foo bar baz!?"_s << QString() << 13;
    QTest::newRow("undoTheTypedRun")
        << words << 11 << QKeySequence(u"!, ?, Ctrl+Z"_s) << words << QString() << 11;
    // Cutting empties the box, the first paste brings the 11 characters back and the second
    // appends them again, which makes 22.
    QTest::newRow("cutAndPaste") << words << -1 << QKeySequence(u"Ctrl+X, Ctrl+V, Ctrl+V"_s)
                                 << words + words << QString() << 22;
}

// cursor -1: the whole text selected.
void TstTEdit::keys()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    QFETCH(int, expectedCursor);
    Fixture fixture;
    TEdit *edit = fixture.edit;
    edit->setText(text);
    if (cursor < 0) {
        edit->selectAll();
    } else {
        edit->setCursorPosition(cursor);
    }
    QTest::keySequence(edit, keys);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(edit->cursorPosition(), expectedCursor);
}

void TstTEdit::selectsAllOnKeyboardFocusOnly_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("selectsAll");
    QTest::newRow("tab") << Qt::TabFocusReason << true;
    QTest::newRow("backtab") << Qt::BacktabFocusReason << true;
    QTest::newRow("shortcut") << Qt::ShortcutFocusReason << true;
    QTest::newRow("windowActivation") << Qt::ActiveWindowFocusReason << true;
    QTest::newRow("click") << Qt::MouseFocusReason << false;
    QTest::newRow("other") << Qt::OtherFocusReason << false;
}

void TstTEdit::selectsAllOnKeyboardFocusOnly()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, selectsAll);
    Fixture fixture;
    auto *other = new QLineEdit(&fixture.window);
    other->show();
    const QString huge = u"0123456789"_s.repeated(1 << 20);
    fixture.edit->setText(huge);
    // The box has to lose the focus first, as setFocus does nothing on a widget that already has
    // it.
    other->setFocus(Qt::TabFocusReason);
    QVERIFY(!fixture.edit->hasSelectedText());
    fixture.edit->setFocus(reason);
    QVERIFY(fixture.edit->selectedText() == (selectsAll ? huge : QString()));
    // Leaving by the keyboard drops the selection; a deactivated window keeps it.
    other->setFocus(Qt::TabFocusReason);
    QVERIFY(!fixture.edit->hasSelectedText());
}

// Replaces the "12" in "[12]" with about 8 MiB of digits and takes that back with one undo, which
// must restore the text and the selection alike.
void TstTEdit::pasteReplacesTheSelection()
{
    Fixture fixture;
    TEdit *edit = fixture.edit;
    edit->setText(u"[12]"_s);
    edit->setSelection(1, 3);
    const QByteArray huge = repeated("0123456789", 8);
    paste(edit, huge);
    QVERIFY(edit->text() == u'[' + QString::fromLatin1(huge) + u']');
    QCOMPARE(edit->cursorPosition(), huge.size() + 1);
    QVERIFY(!edit->hasSelectedText());
    QVERIFY(shows(edit, edit->cursorPosition()));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), u"[12]"_s);
    QCOMPARE(edit->selectedText(), u"12"_s);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"[12]"_s);
}

void TstTEdit::mouseSelects()
{
    Fixture fixture;
    TEdit *edit = fixture.edit;
    edit->setText(u"ab cd"_s);
    // A click near the right edge has to put the cursor at the end, 5. The Shift click near the
    // left edge then moves it to 0 and keeps 5 as the anchor, which selects the whole text.
    const QPoint left(3, edit->height() / 2);
    const QPoint right(edit->width() - 3, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, right);
    QCOMPARE(edit->cursorPosition(), 5);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, left);
    QCOMPARE(edit->selectedText(), u"ab cd"_s);
    QTest::mouseClick(edit, Qt::LeftButton, {}, left);
    QVERIFY(!edit->hasSelectedText());
    QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->characterRect(4).center());
    QCOMPARE(edit->selectedText(), u"cd"_s);
    // The drag ends on the space at position 2, so the cursor stops in front of it and "ab" is
    // selected without it.
    QTest::mousePress(edit, Qt::LeftButton, {}, left);
    QTest::mouseMove(edit, edit->characterRect(2).center());
    QTest::mouseRelease(edit, Qt::LeftButton, {}, edit->characterRect(2).center());
    QCOMPARE(edit->selectedText(), u"ab"_s);
}

void TstTEdit::dropInsertsTheTextWhereItFalls()
{
    Fixture fixture;
    TEdit *edit = fixture.edit;
    edit->setText(u"ab"_s);
    QMimeData dragged;
    dragged.setText(u"XY"_s);
    // The left edge of "b", five pixels down into its row, so that the drop falls at position 1
    // and leaves the cursor at 3, behind the two new letters.
    const QPointF between = edit->characterRect(1).topLeft() + QPointF(0, 5);
    QDragEnterEvent enter(between.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &enter);
    QVERIFY(enter.isAccepted());
    // Qt delivers a drop only after an accepted drag enter, so the two are sent in that order.
    QDropEvent drop(between, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &drop);
    QCOMPARE(edit->text(), u"aXYb"_s);
    QCOMPARE(edit->cursorPosition(), 3);
}

void TstTEdit::hugeStrangeTextsStayWholeAndOnlyTheirVisiblePartIsLaidOut_data()
{
    QTest::addColumn<QByteArray>("huge");
    // Whether the text near the cursor is drawn beside it: past its letter a pile of marks shows
    // nothing but the marks stacked at the view's left edge.
    QTest::addColumn<bool>("takesRoom");
    QTest::newRow("digits") << repeated("0123456789", 4) << true;
    QTest::newRow("enormousWord") << repeated("elementsuche", 4) << true;
    QTest::newRow("manyLines") << repeated("12\n", 4) << true;
    QTest::newRow("combiningMarks") << repeated("a\u0301\u0323", 4) << true;
    // One letter and 524288 marks, a little over 1 MiB in UTF-8. The cursor keys see a single
    // character that is as long as the whole text.
    QTest::newRow("oneLetterUnderHalfAMillionMarks")
        << "a" + QByteArray("\u0301").repeated(512 << 10) << false;
    QTest::newRow("rightToLeft") << repeated("\u05e9\u05dc\u05d5\u05dd \u0633\u0644\u0627\u0645 ",
                                             4)
                                 << true;
    // The size is given because the NUL would otherwise end the literal. The literal is split
    // because the 42, written straight after the \0, would be read as part of one octal escape.
    QTest::newRow("nulBytes") << repeated(QByteArray("\0"
                                                     "42",
                                                     3),
                                          4)
                              << true;
}

void TstTEdit::hugeStrangeTextsStayWholeAndOnlyTheirVisiblePartIsLaidOut()
{
    QFETCH(QByteArray, huge);
    QFETCH(bool, takesRoom);
    Fixture fixture;
    TEdit *edit = fixture.edit;
    const QString text = QString::fromUtf8(huge);
    edit->selectAll();
    paste(edit, huge);
    QVERIFY(edit->text() == text);
    QVERIFY(!shows(edit, 0));
    QVERIFY(inkBesideTheCursor(edit) > 0 || !takesRoom);
    // Home must bring the start into view and the end out of it; the key sequences below then
    // start from either end of the text.
    QTest::keyClick(edit, Qt::Key_Home);
    QVERIFY(shows(edit, 0) && !shows(edit, text.size() - 1));
    for (const auto &keys : {u"Ctrl+Right, Ctrl+Right, Shift+Right"_s, u"End, Ctrl+Left, Left"_s}) {
        QTest::keySequence(edit, QKeySequence(keys));
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(edit->rect().contains(cursor.center()));
        QVERIFY(inkBesideTheCursor(edit) > 0 || !takesRoom);
    }
    QVERIFY(edit->text() == text);
}

void TstTEdit::drawsLikeQLineEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("focused");
    QTest::newRow("selectedWithFocus") << u"12"_s << true;
    QTest::newRow("withoutFocus") << u"12"_s << false;
    QTest::newRow("scrolledToTheEnd") << u"0123456789abcdefghij"_s << false;
    QTest::newRow("scrolledAndSelected") << u"0123456789abcdefghij"_s << true;
    QTest::newRow("empty") << QString() << false;
}

void TstTEdit::drawsLikeQLineEdit()
{
    QFETCH(QString, text);
    QFETCH(bool, focused);
    Fixture fixture;
    auto *platform = new QLineEdit(text, &fixture.window);
    platform->setGeometry(10, 50, fixture.edit->width(), fixture.edit->height());
    platform->show();
    fixture.edit->setText(text);
    // Each drawn with the focus got by Tab, the text selected and the cursor in the same phase
    // of its blinking, or without the focus.
    const auto look = [&](QWidget *edit) {
        if (focused) {
            edit->setFocus(Qt::TabFocusReason);
        } else {
            fixture.window.setFocus();
        }
        return edit->grab().toImage();
    };
    QCOMPARE(look(fixture.edit), look(platform));
}

// The layout gives Edit1 the height of a line edit with its font: 23 pixels with the 15 pixels
// high text it was designed with, 22 with the 14 pixels of Qt's default font here, as QLineEdit
// has them.
void TstTEdit::heightFollowsTheFontAsQLineEdits_data()
{
    // Zero means that the font stays the platform's, or that no fixed height is asked for; the
    // comparison with QLineEdit is made in every row.
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("designedHeight");
    QTest::newRow("platformFont") << 0 << 0;
    QTest::newRow("designFont") << 13 << 23;
    QTest::newRow("twiceTheDesignFont") << 26 << 0;
}

void TstTEdit::heightFollowsTheFontAsQLineEdits()
{
    QFETCH(int, pixelSize);
    QFETCH(int, designedHeight);
    TEdit edit;
    QLineEdit platform;
    if (pixelSize > 0) {
        QFont font(u"Liberation Sans"_s);
        font.setPixelSize(pixelSize);
        edit.setFont(font);
        platform.setFont(font);
    }
    QCOMPARE(edit.sizeHint().height(), platform.sizeHint().height());
    if (designedHeight > 0) {
        QCOMPARE(edit.sizeHint().height(), designedHeight);
    }
}

void TstTEdit::inputMethodComposesAndSeesOnlyTheNearText()
{
    Fixture fixture;
    TEdit *edit = fixture.edit;
    const QString huge = u"0123456789"_s.repeated(1 << 20);
    edit->setText(huge);
    // The middle, 5242880, is a multiple of ten, so the cursor stands between a 9 and a 0.
    edit->setCursorPosition(huge.size() / 2);
    // Text still being composed is not part of the content, so text() must not change. The
    // attribute puts the composition's cursor behind its second letter, visible because its length
    // is not 0.
    QInputMethodEvent compose(u"ka"_s, {{QInputMethodEvent::Cursor, 2, 1, QVariant()}});
    QApplication::sendEvent(edit, &compose);
    QVERIFY(edit->text() == huge);
    QInputMethodEvent commit;
    commit.setCommitString(u"\u304b"_s);
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text().size(), huge.size() + 1);
    QCOMPARE(edit->text().mid(huge.size() / 2 - 1, 3), u"9\u304b0"_s);

    const QString around = edit->inputMethodQuery(Qt::ImSurroundingText).toString();
    // The position counts within the surrounding text, not in the whole one. The cursor stands
    // behind the new character, so cursor - 2 is the 9 before it.
    const int cursor = edit->inputMethodQuery(Qt::ImCursorPosition).toInt();
    QVERIFY(around.size() < 4096);
    QCOMPARE(around.mid(cursor - 2, 3), u"9\u304b0"_s);
    QVERIFY(
        fixture.edit->rect().intersects(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect()));
}

void TstTEdit::accessibleEditableText()
{
    Fixture fixture;
    TEdit *edit = fixture.edit;
    const QString huge = u"abc def "_s.repeated(1 << 20);
    edit->setText(huge);
    // The interface stays with Qt's accessibility cache and is not to be deleted here.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), u"Suchgr\u00f6\u00dfe"_s);
    QVERIFY(box->state().editable && box->state().focusable);
    QAccessibleTextInterface *text = box->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), huge.size());
    QCOMPARE(text->cursorPosition(), huge.size());
    int start = 0;
    int end = 0;
    // 4 << 20 is a multiple of the pattern's 8 characters, so an "abc" starts there and ends 3
    // further on. What follows it is the space, as a unit of its own.
    QCOMPARE(text->textAtOffset(4 << 20, QAccessible::WordBoundary, &start, &end), u"abc"_s);
    QCOMPARE(std::make_pair(start, end), std::make_pair(4 << 20, (4 << 20) + 3));
    QCOMPARE(text->textAfterOffset(4 << 20, QAccessible::WordBoundary, &start, &end), u" "_s);
    QCOMPARE(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), u"b"_s);
    // The first argument is the number of the selection, the other two are its bounds: 4 to 7 is
    // the first "def".
    text->setSelection(0, 4, 7);
    QCOMPARE(edit->selectedText(), u"def"_s);
    QCOMPARE(text->selectionCount(), 1);
    // The selection brought the cursor, and the view, back to the start.
    QVERIFY(!text->characterRect(7).isEmpty());
    QVERIFY(text->characterRect(int(huge.size()) - 1).isEmpty());
    QAccessibleEditableTextInterface *editable = box->editableTextInterface();
    QVERIFY(editable);
    editable->replaceText(0, 3, u"xyz"_s);
    QVERIFY(edit->text() == u"xyz"_s + huge.mid(3));
}

QTEST_MAIN(TstTEdit)

#include "tst_tedit.moc"
