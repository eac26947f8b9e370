// SPDX-License-Identifier: MIT
#pragma once

#include "ui/controls/edit/tedit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <functional>

// Steps a user takes in an edit box, played on the box under test and on QLineEdit
// alike, each in a window of its own, and the two described alike after every step: the text,
// the cursor, the selection, whether undo and redo can act and where the caret stands.
namespace EditSteps {

using namespace Qt::Literals::StringLiterals;

// A box of either kind in a shown and active window of its own, with the keyboard focus and the
// text, and a button that can take the focus from it.
template <typename Edit> struct Box
{
    Box(const QString &text, int width)
    {
        window.resize(width + 40, 90);
        edit = new Edit(&window);
        edit->setGeometry(10, 10, width, QLineEdit().sizeHint().height());
        button = new QPushButton(u"OK"_s, &window);
        button->setGeometry(10, 50, 60, 30);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("the window did not become active");
        }
        edit->setFocus(Qt::OtherFocusReason);
        edit->setText(text);
    }

    QWidget window;
    Edit *edit = nullptr;
    QPushButton *button = nullptr;
};

// QLineEdit scrolls when it paints.
inline int caretX(QWidget *edit)
{
    edit->repaint();
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// Where QLineEdit leaves its own rules: after a redo its cursor may stand one past
// the end of its text, where the next typed character pads the text with a blank, and after the
// redo of a removed selection of one character it may name a selection that starts before the
// text. The box keeps its cursor in the text and names no such selection.
inline bool leftItsRules(QLineEdit *edit)
{
    return edit->cursorPosition() > edit->text().size() ||
           (edit->hasSelectedText() && edit->selectionStart() < 0);
}

// Controls written out, so that a description prints whole.
inline QString shown(const QString &text)
{
    QString written;
    for (const QChar c : text) {
        written +=
            c.unicode() < 0x20 ? u"\\x%1"_s.arg(int(c.unicode()), 2, 16, QChar(u'0')) : QString(c);
    }
    return written;
}

// A cursor past the end is described at the end.
template <typename Edit> QString stateOf(Edit *edit)
{
    return u"\"%1\" cursor %2 selection %3 \"%4\" undo %5 redo %6 caret x %7"_s
        .arg(shown(edit->text()))
        .arg(std::min<qsizetype>(edit->cursorPosition(), edit->text().size()))
        .arg(edit->selectionStart())
        .arg(shown(edit->selectedText()))
        .arg(edit->isUndoAvailable())
        .arg(edit->isRedoAvailable())
        .arg(caretX(edit));
}

// A point on the character at the position, in its left quarter or its right one; at the end,
// in the right quarter of the last character.
inline QPoint pointAt(TEdit *edit, qsizetype position, bool rightQuarter)
{
    if (position >= edit->text().size()) {
        position = edit->text().size() - 1;
        rightQuarter = true;
    }
    const QRect box = edit->characterRect(position);
    return {rightQuarter ? box.left() + box.width() * 3 / 4 : box.left() + box.width() / 4,
            box.center().y()};
}

// A key for each character, as a keyboard of any script gives it.
inline void type(QWidget *edit, const QString &text)
{
    for (const char32_t character : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                            Qt::NoModifier);
    }
}

inline void drop(QWidget *edit, QPoint point, const QString &text)
{
    QMimeData dropped;
    dropped.setText(text);
    QDragEnterEvent enter(point, Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(point, Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(edit, &drop);
}

// One step, the point of a step that points at a character given:
//   type TEXT | paste TEXT | click N | shiftclick N | middle N | dclick N [right] |
//   drag N up|down | drop N TEXT | compose TEXT | any key sequence
inline void playStep(QWidget *edit, const QString &step, const std::function<QPoint()> &point)
{
    const QString verb = step.section(u' ', 0, 0);
    const QString rest = step.section(u' ', 1);
    if (verb == u"type"_s) {
        type(edit, rest);
    } else if (verb == u"paste"_s) {
        QGuiApplication::clipboard()->setText(rest);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (verb == u"click"_s || verb == u"shiftclick"_s) {
        QTest::mouseClick(edit, Qt::LeftButton,
                          verb == u"click"_s ? Qt::NoModifier : Qt::ShiftModifier, point());
    } else if (verb == u"middle"_s) {
        QTest::mouseClick(edit, Qt::MiddleButton, {}, point());
    } else if (verb == u"dclick"_s) {
        QTest::mouseDClick(edit, Qt::LeftButton, {}, point());
    } else if (verb == u"drag"_s) {
        const QPoint from = point();
        const QPoint to = from + QPoint(0, step.endsWith(u"up"_s) ? -20 : 20);
        QTest::mousePress(edit, Qt::LeftButton, {}, from);
        QTest::mouseMove(edit, to);
        QTest::mouseRelease(edit, Qt::LeftButton, {}, to);
    } else if (verb == u"drop"_s) {
        drop(edit, point(), step.section(u' ', 2));
    } else if (verb == u"compose"_s) {
        QInputMethodEvent compose(rest, {});
        QApplication::sendEvent(edit, &compose);
    } else {
        QTest::keySequence(edit, QKeySequence::fromString(step));
    }
}

// Applies the steps to the box and describes it after each. The box under test plays first and
// finds the points its clicks go to; QLineEdit gets the same points, and may be
// stopped where it leaves its own rules.
template <typename Edit>
QStringList play(Edit *edit, const QStringList &steps, QList<QPoint> &points,
                 bool stopWhereItLeavesItsRules = false)
{
    QGuiApplication::clipboard()->setText(u"clip"_s);
    QStringList states{stateOf(edit)};
    qsizetype pointsUsed = 0;
    for (const QString &step : steps) {
        playStep(edit, step, [&] {
            if constexpr (std::is_same_v<Edit, TEdit>) {
                points.append(
                    pointAt(edit, step.section(u' ', 1, 1).toInt(), step.endsWith(u" right"_s)));
            }
            return points.at(pointsUsed++);
        });
        if constexpr (std::is_same_v<Edit, QLineEdit>) {
            if (stopWhereItLeavesItsRules && leftItsRules(edit)) {
                break;
            }
        }
        states << step + u": "_s + stateOf(edit);
    }
    return states;
}

// The two boxes' descriptions, step by step.
struct Played
{
    QStringList ours;
    QStringList lineEdits;
};

// Where QLineEdit was stopped, the box's walk is cut to the same length.
inline Played playBoth(const QString &text, int width, const QStringList &steps,
                       bool stopWhereItLeavesItsRules = false)
{
    Played played;
    QList<QPoint> points;
    {
        Box<TEdit> box(text, width);
        played.ours = play(box.edit, steps, points);
    }
    Box<QLineEdit> box(text, width);
    played.lineEdits = play(box.edit, steps, points, stopWhereItLeavesItsRules);
    played.ours.resize(played.lineEdits.size());
    return played;
}

// Both walks side by side, the steps where they differ marked, when they are not the same.
inline void showWhereTheyPart(const Played &played)
{
    if (played.ours == played.lineEdits) {
        return;
    }
    for (qsizetype step = 0; step < played.ours.size(); ++step) {
        const bool same = played.ours.at(step) == played.lineEdits.value(step);
        qInfo().noquote() << (same ? u"  "_s : u"<>"_s) << played.ours.at(step) << u"|"_s
                          << played.lineEdits.value(step);
    }
}

// Texts of every kind the steps are tried on, by name.
inline QList<std::pair<QString, QString>> textsOfEveryKind()
{
    return {
        {u"latin"_s, u"Suche nach 12 Elementen"_s},
        {u"punctuationRuns"_s, u"a...b, c--d!! (e)"_s},
        {u"emoji"_s, u"ab\U0001F600cd \U0001F44Def \U0001F1E9\U0001F1EAx"_s},
        {u"zeroWidth"_s, u"ab\u200bcd\u200def g\u2060h"_s},
        {u"hebrew"_s, u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"_s},
        {u"arabic"_s,
         u"\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"_s},
        {u"mixed"_s, u"abc \u05e9\u05dc\u05d5\u05dd 123 \u0645\u0631\u062d\u0628\u0627."_s},
        {u"combiningMarks"_s, u"e\u0301te\u0301 a\u0301\u0323b"_s},
        {u"controls"_s, u"a\u0000b\tc\nd e"_s},
        {u"digits"_s, u"12345678901234567890"_s},
    };
}

} // namespace EditSteps
