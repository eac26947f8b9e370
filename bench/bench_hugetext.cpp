// SPDX-License-Identifier: MIT
#include "accessibilitylistener.h"
#include "app/tapplication.h"
#include "core/econverterror.h"
#include "paintwatch.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/edit/tedit.h"
#include "ui/tform1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <ctime>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>

// Huge texts in the edit box, as a user pastes them from another program: the paste, a key typed
// and a word move in them, what a screen reader is told, the search that ends in the error dialog,
// the idle program afterwards and the peak memory. The first argument is the text's size in MiB;
// the second its kind: digits, one enormous word, or a single letter under a pile of combining
// marks, one character of any length. Each window is shown and active with the focus in the edit
// box, as the program's window is.

namespace {

constexpr qint64 MiB = qint64(1) << 20;
constexpr int IdleMilliseconds = 5000;

enum TextKind { Digits, PileOfMarks };

// The characters of text that an update to a screen reader carries.
qsizetype charactersCarried(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
        return static_cast<QAccessibleTextInsertEvent *>(event)->textInserted().size();
    case QAccessible::TextRemoved:
        return static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved().size();
    case QAccessible::TextUpdated: {
        const auto *updated = static_cast<QAccessibleTextUpdateEvent *>(event);
        return updated->textRemoved().size() + updated->textInserted().size();
    }
    default:
        return 0;
    }
}

std::unique_ptr<TForm1> activeWindow()
{
    auto form = std::make_unique<TForm1>();
    form->loadFromResource();
    form->doCreate();
    PaintWatch::showAndWait(*form);
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qFatal("The benchmark's window never became active");
    }
    form->Edit1->setFocus(Qt::ActiveWindowFocusReason);
    return form;
}

QByteArray hugeText(qint64 mebibytes, qint64 kind)
{
    if (kind == PileOfMarks) {
        // U+0301 takes two bytes of UTF-8.
        return 'a' + QByteArray("\xcc\x81").repeated((mebibytes * MiB - 1) / 2);
    }
    return QByteArray("0123456789").repeated(mebibytes * MiB / 10);
}

// Puts the text on the clipboard the way another program offers text: as UTF-8 bytes.
void offerText(qint64 mebibytes, qint64 kind = Digits)
{
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), hugeText(mebibytes, kind));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void offerDigits(qint64 mebibytes)
{
    offerText(mebibytes, Digits);
}

void pasteOverAll(TForm1 &form)
{
    form.Edit1->selectAll();
    PaintWatch(form.Edit1).changeThenRepaint([&] {
        QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
    });
}

// Brings up the error dialog and answers it with OK as soon as it is shown; returns the seconds
// from the start until the dialog was there.
double secondsUntilDialog(const std::function<void()> &bringUp)
{
    QElapsedTimer clock;
    double shownAfter = -1;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            shownAfter = double(clock.nsecsElapsed()) / 1e9;
            poll.stop();
            box->defaultButton()->click();
        }
    });
    poll.start();
    clock.start();
    bringUp();
    if (shownAfter < 0) {
        qFatal("No error dialog came");
    }
    return shownAfter;
}

// Clicks "Suchen", which brings the error dialog for a text that is no integer.
double searchUntilDialog(TForm1 &form)
{
    form.BitBtn2->setEnabled(true);
    return secondsUntilDialog([&] { QTest::mouseClick(form.BitBtn2, Qt::LeftButton); });
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / double(MiB);
}

void idleFor(int milliseconds)
{
    QEventLoop idle;
    QTimer::singleShot(milliseconds, &idle, &QEventLoop::quit);
    idle.exec();
}

// The time from Ctrl+V until the box has repainted with the new text.
void BM_TEdit_PasteHugeText(benchmark::State &state)
{
    const auto form = activeWindow();
    offerText(state.range(0), state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        form->Edit1->setText(QStringLiteral("12"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        pasteOverAll(*form);
    }
    if (form->Edit1->text() != QString::fromUtf8(hugeText(state.range(0), state.range(1)))) {
        state.SkipWithError("The paste did not arrive whole");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * MiB);
}
BENCHMARK(BM_TEdit_PasteHugeText)
    ->Args({1, Digits})
    ->Args({10, Digits})
    ->Args({50, Digits})
    ->Args({1, PileOfMarks})
    ->Unit(benchmark::kMillisecond);

std::unique_ptr<TForm1> windowWithHugeText(const benchmark::State &state)
{
    auto form = activeWindow();
    offerText(state.range(0), state.range(1));
    pasteOverAll(*form);
    return form;
}

// A key typed at the start of the text, or at its end, until the box has repainted.
void BM_TEdit_KeyInHugeText(benchmark::State &state)
{
    const auto form = windowWithHugeText(state);
    QTest::keyClick(form->Edit1, state.range(2) ? Qt::Key_Home : Qt::Key_End);
    for (auto _ : state) {
        PaintWatch(form->Edit1).changeThenRepaint([&] { QTest::keyClick(form->Edit1, Qt::Key_X); });
    }
}
BENCHMARK(BM_TEdit_KeyInHugeText)
    ->ArgNames({"MiB", "kind", "atStart"})
    ->Args({50, Digits, 1})
    ->Args({50, Digits, 0})
    ->Args({1, PileOfMarks, 1})
    ->Args({1, PileOfMarks, 0})
    ->Unit(benchmark::kMillisecond);

// Ctrl+Right from the start of the text, across its one word, until the box has repainted.
void BM_TEdit_WordMoveInHugeText(benchmark::State &state)
{
    const auto form = windowWithHugeText(state);
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(form->Edit1, Qt::Key_Home);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        PaintWatch(form->Edit1).changeThenRepaint([&] {
            QTest::keyClick(form->Edit1, Qt::Key_Right, Qt::ControlModifier);
        });
    }
}
BENCHMARK(BM_TEdit_WordMoveInHugeText)
    ->ArgNames({"MiB", "kind"})
    ->Args({50, Digits})
    ->Args({1, PileOfMarks})
    ->Unit(benchmark::kMillisecond);

// A paste over a text of the same size, as a screen reader is told of it: the largest text that
// one event carries (announced_chars_max) and all that the paste's events carried.
void BM_TEdit_AnnouncementsOfAPaste(benchmark::State &state)
{
    const auto form = windowWithHugeText(state);
    qsizetype largest = 0;
    qsizetype inAll = 0;
    const AccessibilityListener counter([&](QAccessibleEvent *event) {
        const qsizetype carried = charactersCarried(event);
        largest = std::max(largest, carried);
        inAll += carried;
    });
    for (auto _ : state) {
        largest = inAll = 0;
        pasteOverAll(*form);
    }
    state.counters["announced_chars_max"] = double(largest);
    state.counters["announced_chars_in_all"] = double(inAll);
}
BENCHMARK(BM_TEdit_AnnouncementsOfAPaste)
    ->ArgNames({"MiB", "kind"})
    ->Args({50, Digits})
    ->Args({1, PileOfMarks})
    ->Unit(benchmark::kMillisecond);

// The search's own share of the way to the error dialog (BM_TForm1_SearchHugeText): from
// "Suchen" until its error is thrown, with the message.
void BM_TForm1_SearchUntilTheError(benchmark::State &state)
{
    const auto form = activeWindow();
    offerDigits(state.range(0));
    pasteOverAll(*form);
    for (auto _ : state) {
        try {
            form->BitBtn2Click();
            state.SkipWithError("The huge text was read as a number");
        } catch (const EConvertError &error) {
            benchmark::DoNotOptimize(error.message().size());
        }
    }
}
BENCHMARK(BM_TForm1_SearchUntilTheError)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

// The time from the click on "Suchen" until the error dialog is shown.
void BM_TForm1_SearchHugeText(benchmark::State &state)
{
    const auto form = activeWindow();
    offerDigits(state.range(0));
    pasteOverAll(*form);
    for (auto _ : state) {
        state.SetIterationTime(searchUntilDialog(*form));
    }
}
BENCHMARK(BM_TForm1_SearchHugeText)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The time from the report of the search's error for the MiB of digits, its message quoting
// them, until the error dialog is shown: the report's own share of the search above.
void BM_TApplication_ReportHugeMessage(benchmark::State &state)
{
    const std::string digits =
        QByteArray("0123456789").repeated(state.range(0) * MiB / 10).toStdString();
    const std::exception_ptr error = std::make_exception_ptr(EConvertError::invalidInteger(digits));
    for (auto _ : state) {
        state.SetIterationTime(secondsUntilDialog([&] { Application->HandleException(error); }));
    }
}
BENCHMARK(BM_TApplication_ReportHugeMessage)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The processor time the program takes while nobody touches it for 5 s after the paste, the
// cursor blinking in the box: idle_cpu_percent of one core.
void BM_TEdit_IdleAfterPaste(benchmark::State &state)
{
    const auto form = activeWindow();
    offerDigits(state.range(0));
    pasteOverAll(*form);
    double cpu = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        idleFor(IdleMilliseconds);
        cpu = processCpuSeconds() - before;
    }
    state.counters["idle_cpu_percent"] = 100 * cpu / (IdleMilliseconds / 1000.0);
}
BENCHMARK(BM_TEdit_IdleAfterPaste)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A whole session with the text: paste, search, OK, fill. The peak is the process's, so each
// size is measured in a process of its own (scripts/bench.sh does so): peak_MiB is the
// program's peak resident set, growth_per_text_MiB what it grew over its size before the paste,
// per MiB of text.
void BM_HugeTextSession_PeakMemory(benchmark::State &state)
{
    const auto form = activeWindow();
    const double before = residentMiB();
    for (auto _ : state) {
        offerDigits(state.range(0));
        pasteOverAll(*form);
        searchUntilDialog(*form);
        PaintWatch(form->StringGrid1->viewport()).changeThenRepaint([&] {
            QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        });
    }
    state.counters["peak_MiB"] = peakResidentMiB();
    state.counters["growth_per_text_MiB"] = (peakResidentMiB() - before) / double(state.range(0));
}
BENCHMARK(BM_HugeTextSession_PeakMemory)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Rounds of select all, a paste of the size and a typed letter, each paste a text of its own as
// another program offers it, until the undo history has long reached its budget. At 63 MiB the
// history holds the last paste and the text it replaced together (2 x 126 MiB), just within its
// budget: the worst peak. peak_MiB is the process's peak resident set, resident_MiB what it
// holds after the last round; each size in a process of its own (scripts/bench.sh does so).
void BM_HugePastes_UndoMemory(benchmark::State &state)
{
    const auto form = activeWindow();
    for (auto _ : state) {
        for (int round = 0; round < 8; ++round) {
            offerDigits(state.range(0));
            pasteOverAll(*form);
            QTest::keyClick(form->Edit1, Qt::Key_X);
        }
    }
    state.counters["peak_MiB"] = peakResidentMiB();
    state.counters["resident_MiB"] = residentMiB();
}
BENCHMARK(BM_HugePastes_UndoMemory)->Arg(50)->Arg(63)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
