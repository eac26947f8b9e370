// SPDX-License-Identifier: MIT
// Differential fuzz target: each input is a text, a width and a walk of steps (keys, typing in
// several scripts, the clipboard, clicks, drags, drops, an input method's text), played on the
// edit box and on QLineEdit (tests/support/editsteps.h). A state of the two that
// differs after any step aborts with both walks printed. A walk ends early where QLineEdit
// leaves its own rules.
#include "editsteps.h"

#include <QLineEdit>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace EditSteps;

namespace {

// The steps an input's bytes choose from; a step that points at a character takes the next byte
// for the position.
const QStringList &choices()
{
    static const QStringList steps{u"Left"_s,
                                   u"Right"_s,
                                   u"Shift+Left"_s,
                                   u"Shift+Right"_s,
                                   u"Home"_s,
                                   u"End"_s,
                                   u"Shift+Home"_s,
                                   u"Shift+End"_s,
                                   u"Ctrl+Left"_s,
                                   u"Ctrl+Right"_s,
                                   u"Ctrl+Shift+Left"_s,
                                   u"Ctrl+Shift+Right"_s,
                                   u"Backspace"_s,
                                   u"Delete"_s,
                                   u"Ctrl+Backspace"_s,
                                   u"Ctrl+Delete"_s,
                                   u"Ctrl+Shift+Backspace"_s,
                                   u"Alt+Backspace"_s,
                                   u"Ctrl+Z"_s,
                                   u"Ctrl+Shift+Z"_s,
                                   u"Ctrl+Y"_s,
                                   u"Ctrl+A"_s,
                                   u"Ctrl+X"_s,
                                   u"Ctrl+C"_s,
                                   u"Ctrl+V"_s,
                                   u"Shift+Delete"_s,
                                   u"Ctrl+Home"_s,
                                   u"Ctrl+End"_s,
                                   u"type a"_s,
                                   u"type Z"_s,
                                   u"type  "_s,
                                   u"type ."_s,
                                   u"type -"_s,
                                   u"type 7"_s,
                                   u"type \u05d0"_s,
                                   u"type \u0628"_s,
                                   u"type \u0301"_s,
                                   u"type \U0001F600"_s,
                                   u"type \U0001F1E9"_s,
                                   u"type \u200b"_s,
                                   u"paste xy z"_s,
                                   u"paste \u05e9\u05dc\u05d5\u05dd"_s,
                                   u"compose \u00b4"_s,
                                   u"click"_s,
                                   u"shiftclick"_s,
                                   u"middle"_s,
                                   u"dclick"_s,
                                   u"dclick right"_s,
                                   u"drag up"_s,
                                   u"drag down"_s,
                                   u"drop ab"_s};
    return steps;
}

bool points(const QString &step)
{
    static const QStringList pointing{u"click"_s,  u"shiftclick"_s, u"middle"_s,
                                      u"dclick"_s, u"drag"_s,       u"drop"_s};
    return pointing.contains(step.section(u' ', 0, 0));
}

// While an input method composes, the keys go to it: Ctrl+A, which puts the composed text down,
// and Ctrl+C reach the box. Clicks are left out: QLineEdit counts the composed
// characters into the position it clicks at, one too far for each.
bool reachesTheBoxWhileComposing(const QString &step)
{
    return step == u"Ctrl+A"_s || step == u"Ctrl+C"_s || step.startsWith(u"compose"_s);
}

// "dclick right" with position 3 becomes "dclick 3 right".
QStringList walkOf(const std::uint8_t *data, std::size_t size)
{
    constexpr qsizetype LongestWalk = 48;
    QStringList walk;
    bool composing = false;
    for (std::size_t at = 0; at < size && walk.size() < LongestWalk; ++at) {
        QString step = choices().at(data[at] % choices().size());
        if (points(step)) {
            const int position = at + 1 < size ? data[++at] % 24 : 0;
            QStringList words = step.split(u' ');
            words.insert(1, QString::number(position));
            step = words.join(u' ');
        }
        if (composing && !reachesTheBoxWhileComposing(step)) {
            continue;
        }
        composing = step.startsWith(u"compose"_s) || (composing && step != u"Ctrl+A"_s);
        walk << step;
    }
    return walk;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Kept to the end of the process: libFuzzer leaves by exit(), after which Qt's own statics
    // would be gone before the application's destructor ran.
    new QApplication(*argc, *argv);
    return 0;
}

// The first byte chooses the text and the width: as narrow as the window's box, so that the view
// scrolls, or wide enough to show it all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto texts = textsOfEveryKind();
    const QString text = texts.at(data[0] % texts.size()).second;
    const int width = data[0] & 0x80 ? 56 : 200;
    const Played played = playBoth(text, width, walkOf(data + 1, size - 1), true);
    if (played.ours != played.lineEdits) {
        showWhereTheyPart(played);
        std::abort();
    }
    return 0;
}
