// SPDX-License-Identifier: MIT
#include "accessibilitylistener.h"
#include "editsteps.h"
#include "testdensity.h"
#include "ui/controls/edit/tedit.h"

#include <QAccessible>
#include <QMenu>
#include <QWidget>

using namespace EditSteps;

// The edit box against QLineEdit: the same steps, keys, clicks, drags, drops,
// the clipboard and an input method's text, applied to each in a window of its own, and the two
// described alike after every step (text, cursor, selection, whether undo and redo can act, where
// the caret stands) and in what they tell a screen reader. Differences that are meant are named
// where they are left out:
// - The layout places Edit1 at top 104 with the height its font gives; tst_tform1layout checks
//   that, here both boxes get the same place.
// - Selecting all on keyboard focus and window activation, and taking any length of text: the
//   layout asks for both (tst_tedit); QLineEdit takes 32767 characters at most,
//   so the texts here are short.
// - Pasting the X11 selection needs an X server: here the middle button's press is compared,
//   which puts the cursor where the paste goes; e2e_middle_click pastes.
// - Character extents: the box gives each character's place on the screen; QLineEdit gives
//   places counted from the box's corner, without its frame and scrolling.

namespace {

void addTexts()
{
    QTest::addColumn<QString>("text");
    for (const auto &[name, text] : textsOfEveryKind()) {
        QTest::newRow(qPrintable(name)) << text;
    }
}

// What a screen reader hears of a change of the text, the cursor or the selection.
QString describe(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        return u"insert %1 \"%2\""_s.arg(inserted->changePosition()).arg(inserted->textInserted());
    }
    case QAccessible::TextRemoved: {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        return u"remove %1 \"%2\""_s.arg(removed->changePosition()).arg(removed->textRemoved());
    }
    case QAccessible::TextUpdated: {
        const auto *updated = static_cast<QAccessibleTextUpdateEvent *>(event);
        return u"update %1 \"%2\" \"%3\""_s.arg(updated->changePosition())
            .arg(updated->textRemoved(), updated->textInserted());
    }
    case QAccessible::TextCaretMoved:
        return u"caret %1"_s.arg(
            static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
    case QAccessible::TextSelectionChanged: {
        const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        return u"selection %1 %2"_s.arg(selection->selectionStart()).arg(selection->selectionEnd());
    }
    default:
        return QString();
    }
}

// What a screen reader hears of the box as the steps are played, after the box got its text.
template <typename Edit>
QStringList heardOf(const QString &text, const QStringList &steps, QList<QPoint> &points)
{
    Box<Edit> box(text, 200);
    QStringList heard;
    const AccessibilityListener listener([&](QAccessibleEvent *event) {
        const QString told = describe(event);
        if (event->object() == box.edit && !told.isEmpty()) {
            heard << told;
        }
    });
    play(box.edit, steps, points);
    return heard;
}

} // namespace

class TstTEditDifferential : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void everyStepMatches_data();
    void everyStepMatches();
    void keysOverTexts_data();
    void keysOverTexts();
    void dropCaretFollowsTheDrag();
    void contextMenuOffers_data();
    void contextMenuOffers();
    void characterExtentsInEachCoordinateType_data();
    void characterExtentsInEachCoordinateType();
    void screenReaderHears_data();
    void screenReaderHears();
    void screenReaderAnswers_data();
    void screenReaderAnswers();
};

void TstTEditDifferential::initTestCase()
{
    QCOMPARE(QWidget().logicalDpiX(), askedTestDensity());
}

// Where an edit box most easily parts from QLineEdit: undo steps, word moves and double clicks
// over punctuation, emoji and invisible characters, right-to-left text, drags, drops, the
// clipboard and composed text; every state after every step must match.
void TstTEditDifferential::everyStepMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("steps");
    const QString words = u"foo bar baz"_s;
    const QString emojiWords = u"ab\U0001F600cd \U0001F44Def"_s;
    const QString hebrew = u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"_s;
    QTest::newRow("middle click puts the cursor where it falls")
        << u"ab cd"_s << 200 << QStringList{u"click 1"_s, u"middle 4"_s};
    QTest::newRow("one undo for a run of Backspace")
        << QString() << 200 << QStringList{u"type abcdef"_s,  u"Backspace"_s,    u"Backspace"_s,
                                           u"Backspace"_s,    u"Ctrl+Z"_s,       u"Ctrl+Z"_s,
                                           u"Ctrl+Shift+Z"_s, u"Ctrl+Shift+Z"_s, u"Ctrl+Shift+Z"_s};
    QTest::newRow("one undo for a run of Delete")
        << words << 200 << QStringList{u"Home"_s,   u"Delete"_s, u"Delete"_s,       u"Delete"_s,
                                       u"Ctrl+Z"_s, u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s, u"type x"_s};
    QTest::newRow("typing over a removed selection is one step")
        << u"12"_s << 200 << QStringList{u"Ctrl+A"_s, u"Backspace"_s,    u"type abc"_s,
                                         u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s, u"Ctrl+Z"_s};
    QTest::newRow("a key that does not move the cursor does not end the typing's undo step")
        << QString() << 200
        << QStringList{u"type ab"_s, u"End"_s, u"type cd"_s, u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s};
    QTest::newRow("a move ends the typing's undo step")
        << QString() << 200 << QStringList{u"type ab"_s, u"Home"_s,   u"type cd"_s,
                                           u"Ctrl+Z"_s,  u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s};
    QTest::newRow("undoing a word deletion selects the word")
        << words << 200 << QStringList{u"Ctrl+Backspace"_s, u"Ctrl+Z"_s, u"Home"_s,
                                       u"Ctrl+Delete"_s,    u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s};
    QTest::newRow("double click on the right half of a letter")
        << u"ab cd"_s << 200 << QStringList{u"dclick 1 right"_s};
    QTest::newRow("double click on a blank") << u"ab cd"_s << 200 << QStringList{u"dclick 2"_s};
    QTest::newRow("double click on the right half of a blank")
        << u"ab cd"_s << 200 << QStringList{u"dclick 2 right"_s};
    QTest::newRow("double click in a run of dots")
        << u"a...bc"_s << 200 << QStringList{u"dclick 2"_s};
    QTest::newRow("double click on an operator")
        << u"x == y"_s << 200 << QStringList{u"dclick 3"_s};
    QTest::newRow("double click next to an emoji")
        << u"ab\U0001F600cd"_s << 200 << QStringList{u"dclick 1"_s};
    QTest::newRow("double click beside a zero width space")
        << u"ab\u200bcd"_s << 200 << QStringList{u"dclick 3"_s};
    const QStringList wordsRight{u"Home"_s,       u"Ctrl+Right"_s, u"Ctrl+Right"_s,
                                 u"Ctrl+Right"_s, u"Ctrl+Left"_s,  u"Ctrl+Left"_s};
    QTest::newRow("word moves over dots") << u"a...b"_s << 200 << wordsRight;
    QTest::newRow("word moves over emoji") << emojiWords << 200 << wordsRight;
    QTest::newRow("word moves over a zero width space") << u"ab\u200bcd ef"_s << 200 << wordsRight;
    QTest::newRow("Ctrl+Backspace takes an emoji with its word")
        << emojiWords << 200 << QStringList{u"End"_s, u"Ctrl+Backspace"_s};
    const QStringList selectBar{u"Home"_s,  u"Right"_s,       u"Right"_s,       u"Right"_s,
                                u"Right"_s, u"Shift+Right"_s, u"Shift+Right"_s, u"Shift+Right"_s};
    QTest::newRow("Ctrl+Backspace with a selection")
        << words << 200 << selectBar + QStringList{u"Ctrl+Backspace"_s, u"Ctrl+Z"_s};
    QTest::newRow("Ctrl+Delete with a selection")
        << words << 200 << selectBar + QStringList{u"Ctrl+Delete"_s, u"Ctrl+Z"_s};
    QTest::newRow("right to left: alignment and arrows")
        << hebrew << 200 << QStringList{u"Home"_s,        u"Right"_s,      u"Right"_s,
                                        u"Left"_s,        u"Ctrl+Right"_s, u"Ctrl+Left"_s,
                                        u"Shift+Right"_s, u"End"_s,        u"type \u05d0"_s};
    QTest::newRow("right to left and scrolled")
        << hebrew + u' ' + hebrew + u' ' + hebrew << 56
        << QStringList{u"Home"_s, u"Ctrl+Left"_s, u"Ctrl+Left"_s, u"End"_s, u"Ctrl+Right"_s};
    QTest::newRow("dragging far above the press selects to the start")
        << words << 200 << QStringList{u"drag 5 up"_s};
    QTest::newRow("dragging far below the press selects to the end")
        << words << 200 << QStringList{u"drag 5 down"_s};
    QTest::newRow("dragging far above in right to left text")
        << hebrew << 200 << QStringList{u"Delete"_s, u"drag 2 up"_s, u"drag 2 down"_s};
    QTest::newRow("Ctrl+Home and Ctrl+End do nothing")
        << words << 200 << QStringList{u"Left"_s, u"Ctrl+Home"_s, u"Ctrl+Shift+Home"_s,
                                       u"Home"_s, u"Ctrl+End"_s,  u"Ctrl+Shift+End"_s};
    QTest::newRow("Alt+Backspace and Ctrl+Shift+Backspace")
        << words << 200
        << QStringList{u"type x"_s, u"Alt+Backspace"_s, u"Ctrl+Shift+Backspace"_s,
                       u"Alt+Backspace"_s};
    // Without an input method the text being composed goes nowhere in either box;
    // the box moves its cursor to the start before it asks to commit, as QLineEdit does.
    QTest::newRow("the view follows the cursor into the composed text")
        << u"Suche nach 12 Elementen"_s << 56
        << QStringList{u"compose \u00b4\u00b4"_s, u"Ctrl+Z"_s, u"Left"_s};
    QTest::newRow("Ctrl+A while a dead key is pending")
        << u"12"_s << 200 << QStringList{u"compose \u00b4"_s, u"Ctrl+A"_s, u"type 3"_s};
    QTest::newRow("dropped text goes where it falls")
        << u"ab cd"_s << 200 << QStringList{u"drop 3 XY"_s, u"Ctrl+Z"_s, u"drop 0 Z"_s};
    QTest::newRow("cut, copy and paste")
        << words << 200 << QStringList{u"Shift+Home"_s, u"Ctrl+X"_s, u"Ctrl+V"_s,       u"Ctrl+V"_s,
                                       u"Ctrl+Z"_s,     u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s, u"End"_s,
                                       u"paste 1 2"_s,  u"Ctrl+Z"_s};
}

void TstTEditDifferential::everyStepMatches()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, steps);
    const Played played = playBoth(text, width, steps);
    showWhereTheyPart(played);
    QCOMPARE(played.ours, played.lineEdits);
}

// One long walk of keys over each kind of text, in a box as narrow as Edit1, so that the view
// scrolls.
void TstTEditDifferential::keysOverTexts_data()
{
    addTexts();
}

void TstTEditDifferential::keysOverTexts()
{
    QFETCH(QString, text);
    const QStringList keys{u"Home"_s,
                           u"Ctrl+Right"_s,
                           u"Ctrl+Right"_s,
                           u"Ctrl+Right"_s,
                           u"Ctrl+Shift+Right"_s,
                           u"Ctrl+Left"_s,
                           u"Shift+Left"_s,
                           u"Shift+Left"_s,
                           u"Delete"_s,
                           u"type x"_s,
                           u"Backspace"_s,
                           u"Backspace"_s,
                           u"Right"_s,
                           u"Right"_s,
                           u"Ctrl+Backspace"_s,
                           u"Ctrl+Z"_s,
                           u"Ctrl+Z"_s,
                           u"Ctrl+Shift+Z"_s,
                           u"End"_s,
                           u"Ctrl+Left"_s,
                           u"Ctrl+Left"_s,
                           u"Ctrl+Delete"_s,
                           u"Left"_s,
                           u"Shift+Home"_s,
                           u"Ctrl+X"_s,
                           u"Ctrl+V"_s,
                           u"Ctrl+V"_s,
                           u"Ctrl+Z"_s,
                           u"Ctrl+Z"_s,
                           u"Ctrl+Z"_s,
                           u"Ctrl+Shift+Z"_s,
                           u"Ctrl+A"_s,
                           u"Right"_s,
                           u"Shift+Ctrl+Left"_s,
                           u"Backspace"_s,
                           u"Ctrl+Z"_s,
                           u"End"_s,
                           u"Left"_s,
                           u"Left"_s,
                           u"Left"_s,
                           u"Delete"_s,
                           u"Delete"_s,
                           u"Ctrl+Z"_s,
                           u"Ctrl+Z"_s};
    const Played played = playBoth(text, 56, keys);
    showWhereTheyPart(played);
    QCOMPARE(played.ours, played.lineEdits);
}

// A drag over the box shows where the text would drop, focused or not, and stops showing it
// when the drag leaves: the two boxes look alike at each stage.
void TstTEditDifferential::dropCaretFollowsTheDrag()
{
    const auto stages = [](QWidget *edit, QPushButton *button) {
        button->setFocus(Qt::OtherFocusReason);
        QList<QImage> looks{edit->grab().toImage()};
        QMimeData dragged;
        dragged.setText(u"XY"_s);
        QDragEnterEvent enter(QPoint(20, edit->height() / 2), Qt::CopyAction, &dragged,
                              Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        looks << edit->grab().toImage();
        QDragLeaveEvent leave;
        QApplication::sendEvent(edit, &leave);
        looks << edit->grab().toImage();
        return looks;
    };
    QList<QImage> ours;
    {
        Box<TEdit> box(u"ab cd"_s, 200);
        ours = stages(box.edit, box.button);
    }
    Box<QLineEdit> box(u"ab cd"_s, 200);
    const QList<QImage> lineEdits = stages(box.edit, box.button);
    QVERIFY(ours.at(1) != ours.at(0));
    QCOMPARE(ours, lineEdits);
}

// The context menu's entries and which of them can be chosen, after the steps, with what the
// clipboard holds.
void TstTEditDifferential::contextMenuOffers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("clipboardFormat");
    QTest::addColumn<QByteArray>("clipboardData");
    const QStringList selectLetter{u"Shift+Left"_s};
    QTest::newRow("text") << u"foo bar"_s << selectLetter << u"text/plain"_s << "baz"_ba;
    QTest::newRow("an empty text")
        << u"foo bar"_s << selectLetter << u"text/plain"_s << QByteArray();
    QTest::newRow("links only") << u"foo bar"_s << QStringList{u"type x"_s} << u"text/uri-list"_s
                                << "https://example.org/\r\n"_ba;
    QTest::newRow("no text, empty box") << QString() << QStringList() << u"image/png"_s << "png"_ba;
}

void TstTEditDifferential::contextMenuOffers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(QString, clipboardFormat);
    QFETCH(QByteArray, clipboardData);
    const auto offers = [&](QWidget *edit) {
        auto *held = new QMimeData;
        held->setData(clipboardFormat, clipboardData);
        QGuiApplication::clipboard()->setMimeData(held);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList offered;
        for (const QAction *action : menu->actions()) {
            // QLineEdit writes the shortcut into the caption.
            offered << action->text().section(u'\t', 0, 0) +
                           (action->isEnabled() ? QString() : u" (off)"_s);
        }
        menu->close();
        return offered;
    };
    QList<QPoint> noPoints;
    QStringList ours;
    {
        Box<TEdit> box(text, 200);
        play(box.edit, steps, noPoints);
        ours = offers(box.edit);
    }
    Box<QLineEdit> box(text, 200);
    play(box.edit, steps, noPoints);
    const QStringList lineEdits = offers(box.edit);
    QVERIFY(lineEdits.contains(u"&Paste"_s) || lineEdits.contains(u"&Paste (off)"_s));
    QCOMPARE(ours, lineEdits);
}

// Where a screen reader is told each character and the whole text stand, in each of the
// accessibility bus's coordinate types: on the screen, as the box answers, and in the window and
// in the box's parent, which Qt's bridge gets by moving the answer by that one's corner (and
// the text's bounds by joining the characters' boxes). The window's client area stands at
// 290,129, the parent at 20,30 in it and the box at 40,50 in that. QLineEdit is
// the yardstick for the size of the text's bounds, to the pixel; its places leave out its frame.
// The box's own extents come from Qt's bridge alone, which in Qt 6.4 adds the window's corner to
// their size in the window's and the parent's coordinates, for its line edit too.
void TstTEditDifferential::characterExtentsInEachCoordinateType_data()
{
    QTest::addColumn<QString>("relativeTo");
    QTest::addColumn<QPoint>("boxCorner");
    QTest::newRow("screen") << u"screen"_s << QPoint(350, 209);
    QTest::newRow("window") << u"window"_s << QPoint(60, 80);
    QTest::newRow("parent") << u"parent"_s << QPoint(40, 50);
}

void TstTEditDifferential::characterExtentsInEachCoordinateType()
{
    QFETCH(QString, relativeTo);
    QFETCH(QPoint, boxCorner);
    const QString text = u"Suche 12"_s;
    // Each character's box, then the text's bounds, as the bridge answers them.
    const auto answered = [&](QWidget *edit) {
        QWidget window;
        window.setGeometry(290, 129, 400, 200);
        auto *parent = new QWidget(&window);
        parent->setGeometry(20, 30, 300, 150);
        edit->setParent(parent);
        edit->setGeometry(40, 50, 200, QLineEdit().sizeHint().height());
        window.show();
        const bool placed =
            QTest::qWaitFor([&] { return edit->mapToGlobal(QPoint()) == QPoint(350, 209); });
        edit->repaint();
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(edit);
        const QPoint origin =
            relativeTo == u"window"_s
                ? QAccessible::queryAccessibleInterface(&window)->rect().topLeft()
                : (relativeTo == u"parent"_s ? box->parent()->rect().topLeft() : QPoint());
        QList<QRect> boxes;
        QRect bounds;
        for (int offset = 0; offset < text.size(); ++offset) {
            boxes << box->textInterface()->characterRect(offset).translated(-origin);
            bounds |= boxes.last();
        }
        edit->setParent(nullptr);
        // Boxes measured before the window was where it was put would mislead: none then.
        return placed ? boxes << bounds : QList<QRect>();
    };
    TEdit ours;
    ours.setText(text);
    ours.setCursorPosition(0);
    const QList<QRect> oursAnswered = answered(&ours);
    QList<QRect> expected;
    QRect bounds;
    for (int offset = 0; offset < text.size(); ++offset) {
        expected << ours.characterRect(offset).translated(boxCorner);
        bounds |= expected.last();
    }
    QCOMPARE(oursAnswered, expected << bounds);
    QLineEdit lineEdit(text);
    lineEdit.setCursorPosition(0);
    // Each rounds the characters' edges, which fall between pixels, its own way.
    const QRect lineEditBounds = answered(&lineEdit).last();
    QCOMPARE(oursAnswered.last().height(), lineEditBounds.height());
    QVERIFY2(qAbs(oursAnswered.last().width() - lineEditBounds.width()) <= 1,
             qPrintable(
                 u"%1 against %2"_s.arg(oursAnswered.last().width()).arg(lineEditBounds.width())));
}

// What a screen reader is told of each step. The box tells one removal where QLineEdit
// line edit tells one per UTF-16 unit (two halves of an emoji), so the steps keep to letters.
void TstTEditDifferential::screenReaderHears_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("typing") << u"12"_s << QStringList{u"type ab"_s, u"Home"_s, u"type c"_s};
    QTest::newRow("selecting and typing over it")
        << u"foo bar"_s
        << QStringList{u"Shift+Left"_s, u"Shift+Left"_s, u"type y"_s, u"Ctrl+A"_s, u"Right"_s};
    QTest::newRow("removing") << u"foo bar"_s
                              << QStringList{u"Backspace"_s,   u"Home"_s, u"Delete"_s,
                                             u"Ctrl+Delete"_s, u"End"_s,  u"Ctrl+Backspace"_s};
    QTest::newRow("undo and redo")
        << u"foo"_s
        << QStringList{u"type bar"_s, u"Backspace"_s, u"Ctrl+Z"_s, u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s};
    QTest::newRow("clipboard") << u"foo bar"_s
                               << QStringList{u"Shift+Home"_s, u"Ctrl+X"_s, u"Ctrl+V"_s,
                                              u"paste baz"_s};
}

void TstTEditDifferential::screenReaderHears()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QList<QPoint> points;
    const QStringList ours = heardOf<TEdit>(text, steps, points);
    const QStringList lineEdits = heardOf<QLineEdit>(text, steps, points);
    QVERIFY(!lineEdits.isEmpty());
    QCOMPARE(ours, lineEdits);
}

// The answers to a screen reader's questions about short texts, where the box's stretch around
// the offset holds the whole text: every offset, every kind of boundary, the count, the offset at
// points in and beside the box, and an assistive tool's edits.
void TstTEditDifferential::screenReaderAnswers_data()
{
    addTexts();
}

void TstTEditDifferential::screenReaderAnswers()
{
    QFETCH(QString, text);
    // Each box scrolls to its cursor when it paints.
    const auto answers = [&text](QWidget *edit) {
        edit->repaint();
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(edit);
        QAccessibleTextInterface *textInterface = box->textInterface();
        QStringList said{QString::number(textInterface->characterCount()),
                         textInterface->text(0, textInterface->characterCount())};
        using Question = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                               int *, int *) const;
        for (const Question question :
             {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
              &QAccessibleTextInterface::textAfterOffset}) {
            for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                    QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                    QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
                for (int offset = -2; offset <= text.size() + 1; ++offset) {
                    // QLineEdit never returns from the word or the sentence at
                    // the end of its text (-2 asks at the cursor, which is there); the box says
                    // that nothing stands there.
                    const bool lineEditHangs =
                        question == &QAccessibleTextInterface::textAtOffset &&
                        (type == QAccessible::WordBoundary ||
                         type == QAccessible::SentenceBoundary) &&
                        (offset < 0 || offset == text.size());
                    if (lineEditHangs && !qobject_cast<TEdit *>(edit)) {
                        said << u"nothing"_s;
                        continue;
                    }
                    int start = 0;
                    int end = 0;
                    const QString piece = (textInterface->*question)(offset, type, &start, &end);
                    const bool nothing = piece.isEmpty() && start == -1 && end == -1;
                    said << (lineEditHangs && nothing ? u"nothing"_s
                                                      : u"%1 %2: \"%3\" %4 %5"_s.arg(type)
                                                            .arg(offset)
                                                            .arg(piece)
                                                            .arg(start)
                                                            .arg(end));
                }
            }
        }
        for (const QPoint point : {QPoint(-30, 5), QPoint(5, 5), QPoint(edit->width() + 30, 5)}) {
            said << QString::number(textInterface->offsetAtPoint(edit->mapToGlobal(point)));
        }
        QAccessibleEditableTextInterface *editable = box->editableTextInterface();
        editable->insertText(1, u"ZZ"_s);
        said << textInterface->text(0, textInterface->characterCount())
             << QString::number(textInterface->cursorPosition());
        editable->replaceText(0, 2, u"Q"_s);
        editable->deleteText(1, 2);
        said << textInterface->text(0, textInterface->characterCount())
             << QString::number(textInterface->cursorPosition());
        return said;
    };
    QStringList ours;
    {
        Box<TEdit> box(text, 200);
        ours = answers(box.edit);
    }
    Box<QLineEdit> box(text, 200);
    QCOMPARE(ours, answers(box.edit));
}

QTEST_MAIN(TstTEditDifferential)

#include "tst_teditdifferential.moc"
