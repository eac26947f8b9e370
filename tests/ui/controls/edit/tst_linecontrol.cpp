// SPDX-License-Identifier: MIT
// The line control without a widget: which key does what, and which edits undo takes back as one
// step, as QLineEdit does them on the test platform (whose keys follow Windows: an arrow key moves
// on from the cursor even with a selection, Ctrl+Y redoes). A state is written as its text with
// the cursor as '|' and, where something is selected, the anchor as '^'.
#include "ui/controls/edit/linecontrol.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Finds both marks, takes them out and puts the control into that state. A '|' has to be there, or
// the cursor would come out as -1; without a '^' nothing is selected. Neither sign can be part of
// the tested text, as each one in it is removed.
void setState(LineControl &control, const QString &marked)
{
    QString text = marked;
    const qsizetype cursorMark = text.indexOf(u'|');
    const qsizetype anchorMark = text.indexOf(u'^');
    text.remove(u'|').remove(u'^');
    // The earlier mark is counted in the position of the later one, which therefore goes back by
    // one: "ab|c^" has its marks at 2 and 4, which gives cursor 2 and anchor 3. Checking other >=
    // 0 keeps a missing anchor, found at -1, from shifting the cursor.
    const auto unmarked = [&](qsizetype mark, qsizetype other) {
        return other >= 0 && other < mark ? mark - 1 : mark;
    };
    const qsizetype cursor = unmarked(cursorMark, anchorMark);
    control.setText(text);
    control.setSelection(anchorMark < 0 ? cursor : unmarked(anchorMark, cursorMark), cursor);
}

// The reverse of setState. The mark further back is inserted first, so that the nearer position
// still counts in unchanged text: anchor 3 and cursor 2 in "abc" give "abc^" and then "ab|c^".
QString state(const LineControl &control)
{
    QString marked = control.text().toString();
    if (control.hasSelection() && control.anchor() > control.cursor()) {
        marked.insert(control.anchor(), u'^');
    }
    marked.insert(control.cursor(), u'|');
    if (control.hasSelection() && control.anchor() < control.cursor()) {
        marked.insert(control.anchor(), u'^');
    }
    return marked;
}

// A step is "type TEXT", "paste TEXT", or a key sequence such as "Ctrl+Shift+Left". Returns
// whether the control took the key.
bool press(LineControl &control, const QString &step)
{
    // Filled by a "type" step only; a step named by its key, even "A", carries no text for the
    // control to insert. Typed text in turn comes with an unknown key, so the control has just the
    // text to go by.
    QString typed;
    QKeyCombination key = Qt::Key_unknown;
    if (step.startsWith(u"type "_s)) {
        typed = step.mid(5);
    } else if (step.startsWith(u"paste "_s)) {
        QGuiApplication::clipboard()->setText(step.mid(6));
        key = QKeySequence(QKeySequence::Paste)[0];
    } else {
        key = QKeySequence(step)[0];
    }
    QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers(), typed);
    return control.processKeyEvent(&event);
}

} // namespace

// Qt Test runs each test once per row of the function that has the same name and ends in _data.
// Each row starts from a fresh LineControl, except in editingShortcuts, which asks a static
// function. The clipboard is shared by the rows, so a paste step fills it first.
class TstLineControl : public QObject
{
    Q_OBJECT

  private slots:
    void keys_data();
    void keys();
    void undoSteps_data();
    void undoSteps();
    void signalsOfAStep_data();
    void signalsOfAStep();
    void editingShortcuts_data();
    void editingShortcuts();
};

void TstLineControl::keys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("taken");

    // A row counts as taken unless it says otherwise, also where the key changes nothing, such as
    // Left at the start.
    const auto row = [](const char *name, const QString &before, const QString &key,
                        const QString &after, bool taken = true) {
        QTest::newRow(name) << before << key << after << taken;
    };
    row("leftMovesBack", u"ab|c"_s, u"Left"_s, u"a|bc"_s);
    row("leftStopsAtTheStart", u"|abc"_s, u"Left"_s, u"|abc"_s);
    row("rightStopsAtTheEnd", u"abc|"_s, u"Right"_s, u"abc|"_s);
    // From cursor 3 to 2, not to the selection's start at 1.
    row("leftMovesOnFromTheCursorOfASelection", u"a^bc|"_s, u"Left"_s, u"ab|c"_s);
    row("rightMovesOnFromTheCursorOfASelection", u"|ab^c"_s, u"Right"_s, u"a|bc"_s);
    // The letter and its combining mark are two code units but one stop, so the cursor goes from 3
    // to 1.
    row("leftCrossesALetterWithItsMark", u"ae\u0301|"_s, u"Left"_s, u"a|e\u0301"_s);
    row("rightCrossesASurrogatePair", u"|\U0001F600a"_s, u"Right"_s, u"\U0001F600|a"_s);
    // Right means right on the screen. In Hebrew that lies towards the start of the text, so the
    // position drops from 2 to 1.
    row("rightMovesBackInRightToLeftText", u"\u05d0\u05d1|\u05d2"_s, u"Right"_s,
        u"\u05d0|\u05d1\u05d2"_s);
    row("shiftLeftSelects", u"abc|"_s, u"Shift+Left"_s, u"ab|c^"_s);
    row("shiftRightGrowsTheSelection", u"^a|bc"_s, u"Shift+Right"_s, u"^ab|c"_s);
    row("ctrlRightGoesToTheNextWord", u"|one two"_s, u"Ctrl+Right"_s, u"one |two"_s);
    row("ctrlRightFromTheLastWordGoesToTheEnd", u"one t|wo"_s, u"Ctrl+Right"_s, u"one two|"_s);
    row("ctrlLeftGoesToTheWordsStart", u"one tw|o"_s, u"Ctrl+Left"_s, u"one |two"_s);
    row("ctrlLeftSkipsTheSpaceBefore", u"one |two"_s, u"Ctrl+Left"_s, u"|one two"_s);
    row("ctrlShiftRightSelectsAWord", u"|one two"_s, u"Ctrl+Shift+Right"_s, u"^one |two"_s);
    row("ctrlShiftLeftSelectsBack", u"one two|"_s, u"Ctrl+Shift+Left"_s, u"one |two^"_s);
    row("homeGoesToTheStart", u"ab|c"_s, u"Home"_s, u"|abc"_s);
    row("endGoesToTheEnd", u"a|bc"_s, u"End"_s, u"abc|"_s);
    row("shiftHomeSelectsToTheStart", u"ab|c"_s, u"Shift+Home"_s, u"|ab^c"_s);
    row("shiftEndSelectsToTheEnd", u"a|bc"_s, u"Shift+End"_s, u"a^bc|"_s);
    row("ctrlASelectsAll", u"ab|c"_s, u"Ctrl+A"_s, u"^abc|"_s);
    row("backspaceRemovesTheCharacterBefore", u"ab|c"_s, u"Backspace"_s, u"a|c"_s);
    row("backspaceAtTheStartRemovesNothing", u"|abc"_s, u"Backspace"_s, u"|abc"_s);
    row("backspaceRemovesTheSelection", u"a^bc|"_s, u"Backspace"_s, u"a|"_s);
    // Backspace takes back a single mark, whereas Left and Delete treat the letter and its marks
    // as a whole. The halves of a surrogate pair go together in the next row, since one half alone
    // is no character.
    row("backspaceRemovesOneMark", u"ae\u0301|"_s, u"Backspace"_s, u"ae|"_s);
    row("backspaceRemovesASurrogatePairWhole", u"a\U0001F600|"_s, u"Backspace"_s, u"a|"_s);
    row("deleteRemovesTheCharacterAfter", u"a|bc"_s, u"Delete"_s, u"a|c"_s);
    row("deleteAtTheEndRemovesNothing", u"abc|"_s, u"Delete"_s, u"abc|"_s);
    row("deleteRemovesALetterWithItsMarks", u"|e\u0301\u0323x"_s, u"Delete"_s, u"|x"_s);
    row("deleteRemovesTheSelection", u"|ab^c"_s, u"Delete"_s, u"|c"_s);
    row("ctrlBackspaceRemovesTheWordBefore", u"one two|"_s, u"Ctrl+Backspace"_s, u"one |"_s);
    row("ctrlBackspaceRemovesToTheWordsStart", u"one tw|o"_s, u"Ctrl+Backspace"_s, u"one |o"_s);
    row("ctrlBackspaceAtTheStartRemovesNothing", u"|one"_s, u"Ctrl+Backspace"_s, u"|one"_s);
    row("ctrlDeleteRemovesToTheNextWord", u"|one two"_s, u"Ctrl+Delete"_s, u"|two"_s);
    row("ctrlDeleteAtTheEndRemovesNothing", u"one|"_s, u"Ctrl+Delete"_s, u"one|"_s);
    row("typingInserts", u"a|c"_s, u"type b"_s, u"ab|c"_s);
    row("typingReplacesTheSelection", u"a^bc|"_s, u"type x"_s, u"ax|"_s);
    row("pasteReplacesTheSelection", u"^ab|c"_s, u"paste xy"_s, u"xy|c"_s);
    // Not taken means that processKeyEvent returns false and the state stays as it was. Return and
    // Enter are separate keys in Qt, the second being the one on the keypad.
    row("returnIsLeftToTheWindow", u"ab|c"_s, u"Return"_s, u"ab|c"_s, false);
    row("enterIsLeftToTheWindow", u"ab|c"_s, u"Enter"_s, u"ab|c"_s, false);
    row("ctrlWithALetterTypesNothing", u"ab|c"_s, u"Ctrl+B"_s, u"ab|c"_s, false);
    row("escapeIsLeftToTheWindow", u"ab|c"_s, u"Esc"_s, u"ab|c"_s, false);
}

void TstLineControl::keys()
{
    QFETCH(QString, before);
    QFETCH(QString, key);
    QFETCH(QString, after);
    QFETCH(bool, taken);

    LineControl control;
    setState(control, before);
    // Checks that the notation survives the way in and out, so that a later mismatch comes from
    // the key.
    QCOMPARE(state(control), before);
    QCOMPARE(press(control, key), taken);
    QCOMPARE(state(control), after);
}

// The states that pressing Ctrl+Z again and again goes through, until nothing is left to undo.
void TstLineControl::undoSteps_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("redoable");
    QTest::addColumn<QStringList>("undone");

    const auto row = [](const char *name, const QString &before, const QStringList &steps,
                        const QString &after, bool redoable, const QStringList &undone) {
        QTest::newRow(name) << before << steps << after << redoable << undone;
    };
    // Each entry of the last list is the state after one more Ctrl+Z, the latest edit undone
    // first. Three letters typed in a row go back with a single one.
    row("typingIsOneStep", u"|"_s, {u"type a"_s, u"type b"_s, u"type c"_s}, u"abc|"_s, false,
        {u"|"_s});
    // The move cuts the typing in two: "ab" is one step and "c" another. The first undo takes "c"
    // out and leaves the cursor where it was typed, the second empties the text.
    row("aMoveEndsTheTyping", u"|"_s, {u"type a"_s, u"type b"_s, u"Left"_s, u"type c"_s}, u"ac|b"_s,
        false, {u"a|b"_s, u"|"_s});
    row("aMoveThatStaysDoesNotEndTheTyping", u"|"_s, {u"type a"_s, u"Right"_s, u"type b"_s},
        u"ab|"_s, false, {u"|"_s});
    row("backspacesAreOneStep", u"abc|"_s, {u"Backspace"_s, u"Backspace"_s, u"Backspace"_s}, u"|"_s,
        false, {u"abc|"_s});
    row("deletesAreOneStep", u"|abc"_s, {u"Delete"_s, u"Delete"_s}, u"|c"_s, false, {u"|abc"_s});
    row("backspaceAfterTypingIsAStepOfItsOwn", u"|"_s, {u"type a"_s, u"type b"_s, u"Backspace"_s},
        u"a|"_s, false, {u"ab|"_s, u"|"_s});
    row("typingAfterBackspaceIsAStepOfItsOwn", u"ab|"_s, {u"Backspace"_s, u"type x"_s}, u"ax|"_s,
        false, {u"a|"_s, u"ab|"_s});
    row("deleteAfterBackspaceIsAStepOfItsOwn", u"a|bc"_s, {u"Backspace"_s, u"Delete"_s}, u"|c"_s,
        false, {u"|bc"_s, u"a|bc"_s});
    // One undo takes back both letters and the removal of "abc", and the selection returns with
    // its anchor and cursor.
    row("typingOverASelectionGoesWithItsRemoval", u"^abc|"_s, {u"type x"_s, u"type y"_s}, u"xy|"_s,
        false, {u"^abc|"_s});
    row("aPasteIsAStepOfItsOwn", u"|"_s, {u"type a"_s, u"paste xy"_s, u"type b"_s}, u"axyb|"_s,
        false, {u"axy|"_s, u"a|"_s, u"|"_s});
    // The keys remove "three" and then "two ". Undo brings back "two " first, selected with the
    // cursor at its start and the anchor at its end; the next undo drops that selection and
    // selects "three" instead.
    row("wordDeletionsAreStepsOfTheirOwnAndComeBackSelected", u"one two three|"_s,
        {u"Ctrl+Backspace"_s, u"Ctrl+Backspace"_s}, u"one |"_s, false,
        {u"one |two ^"_s, u"one two |three^"_s});
    row("undoneTypingCanBeRedone", u"|"_s,
        {u"type a"_s, u"Left"_s, u"type b"_s, u"Ctrl+Z"_s, u"Ctrl+Y"_s}, u"b|a"_s, false,
        {u"|a"_s, u"|"_s});
    row("undoLeavesTheStepToRedo", u"|"_s, {u"type a"_s, u"Left"_s, u"type b"_s, u"Ctrl+Z"_s},
        u"|a"_s, true, {u"|"_s});
    // Typing "c" discards the undone "b", so canRedo turns false and the steps left to undo are
    // those of "c" and "a".
    row("typingAfterUndoLeavesNothingToRedo", u"|"_s,
        {u"type a"_s, u"Left"_s, u"type b"_s, u"Ctrl+Z"_s, u"type c"_s}, u"c|a"_s, false,
        {u"|a"_s, u"|"_s});
}

void TstLineControl::undoSteps()
{
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    QFETCH(bool, redoable);
    QFETCH(QStringList, undone);

    LineControl control;
    setState(control, before);
    for (const QString &step : steps) {
        QVERIFY2(press(control, step), qPrintable(step));
    }
    QCOMPARE(state(control), after);
    QCOMPARE(control.canRedo(), redoable);
    QStringList states;
    // Allows one undo more than expected: a surplus step then shows up in the comparison, and a
    // control that never ran out of steps could not keep the loop going.
    while (control.canUndo() && states.size() <= undone.size()) {
        QVERIFY(press(control, u"Ctrl+Z"_s));
        states << state(control);
    }
    QCOMPARE(states, undone);
    QVERIFY(control.canRedo());
}

// What the widget hears of the last step, in the order in which a screen reader is to hear it.
void TstLineControl::signalsOfAStep_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("typing") << u"a|"_s << QStringList{u"type b"_s}
                            << QStringList{u"announce"_s, u"text"_s, u"cursor"_s, u"done"_s};
    // Replacing a selection announces twice where plain typing announces once; the other signals
    // still come once for the step.
    QTest::newRow("typingOverASelection") << u"a^bc|"_s << QStringList{u"type x"_s}
                                          << QStringList{u"announce"_s,  u"announce"_s, u"text"_s,
                                                         u"selection"_s, u"cursor"_s,   u"done"_s};
    QTest::newRow("undoAnnouncesNoChange") << u"a|"_s << QStringList{u"type b"_s, u"Ctrl+Z"_s}
                                           << QStringList{u"text"_s, u"cursor"_s, u"done"_s};
    QTest::newRow("aMove") << u"a|"_s << QStringList{u"Left"_s}
                           << QStringList{u"cursor"_s, u"done"_s};
    // A key that is taken but moves nothing still ends in stepDone; one that is not taken, as in
    // the last row, sends none of the signals.
    QTest::newRow("aMoveThatStays") << u"|a"_s << QStringList{u"Left"_s} << QStringList{u"done"_s};
    QTest::newRow("aSelection") << u"a|"_s << QStringList{u"Shift+Left"_s}
                                << QStringList{u"selection"_s, u"cursor"_s, u"done"_s};
    QTest::newRow("anIgnoredKey") << u"a|"_s << QStringList{u"Esc"_s} << QStringList{};
}

void TstLineControl::signalsOfAStep()
{
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);

    LineControl control;
    setState(control, before);
    // The steps before the last run while nothing is connected, so their signals go unheard. The
    // list must hold at least one step.
    for (const QString &step : steps.first(steps.size() - 1)) {
        press(control, step);
    }
    QStringList signalNames;
    const auto hear = [&signalNames](const QString &name) {
        // The name is copied, as the string passed to hear is gone by the time a signal comes; the
        // list is shared, so that the connections write to it in the order of emission.
        return [&signalNames, name] { signalNames << name; };
    };
    connect(&control, &LineControl::textChangeToAnnounce, this, hear(u"announce"_s));
    connect(&control, &LineControl::textChanged, this, hear(u"text"_s));
    connect(&control, &LineControl::selectionChanged, this, hear(u"selection"_s));
    connect(&control, &LineControl::cursorPositionChanged, this, hear(u"cursor"_s));
    connect(&control, &LineControl::stepDone, this, hear(u"done"_s));
    press(control, steps.last());
    QCOMPARE(signalNames, heard);
}

// The keys the box keeps for itself where a window's shortcut has them too.
void TstLineControl::editingShortcuts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("kept");

    // Plain letters and Space count as well: a window's shortcut on one of them would otherwise
    // swallow what is being typed.
    for (const char *key : {"Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+Z", "Ctrl+Y", "Ctrl+A", "Ctrl+Left",
                            "Ctrl+Shift+Right", "Home", "Shift+End", "Left", "Delete", "Backspace",
                            "A", "Shift+A", "Space"}) {
        QTest::newRow(key) << QString::fromLatin1(key) << true;
    }
    for (const char *key : {"Esc", "F1", "Alt+A", "Ctrl+B", "Ctrl+Return", "Up"}) {
        QTest::newRow(key) << QString::fromLatin1(key) << false;
    }
}

void TstLineControl::editingShortcuts()
{
    QFETCH(QString, key);
    QFETCH(bool, kept);

    const QKeyCombination combination = QKeySequence(key)[0];
    // Qt sends ShortcutOverride before it looks for a matching shortcut, and accepting it makes
    // the key arrive as an ordinary key press. Only the decision is tested here, so no control is
    // needed.
    const QKeyEvent event(QEvent::ShortcutOverride, combination.key(),
                          combination.keyboardModifiers());
    QCOMPARE(LineControl::isEditingShortcut(&event), kept);
}

QTEST_MAIN(TstLineControl)
#include "tst_linecontrol.moc"
