// SPDX-License-Identifier: MIT
#include "paintwatch.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/grid/tstringgrid.h"
#include "ui/controls/label/tlabel.h"
#include "ui/tform1.h"

#include <benchmark/benchmark.h>
#include <memory>

// The window's handlers as the user meets them: each measurement ends with the repaint that
// follows once the handler has returned. The handlers are called directly; a button that a
// previous round disabled is enabled again outside the timing.

namespace {

// Built the way the application builds its main window, but shown before the creation
// handler runs, so that the handler's own repaint of the grid is what gets measured.
std::unique_ptr<TForm1> loadedWindow()
{
    auto form = std::make_unique<TForm1>();
    form->loadFromResource();
    PaintWatch::showAndWait(*form);
    return form;
}

std::unique_ptr<TForm1> createdWindow()
{
    auto form = loadedWindow();
    PaintWatch(form->StringGrid1->viewport()).changeThenRepaint([&] { form->doCreate(); });
    return form;
}

// Each round first brings the window, untimed, into the state from which the user takes the
// step, so that every round changes what the window shows.
template <typename Prepare, typename Step>
void measureStep(benchmark::State &state, QWidget *shows, Prepare prepare, Step step)
{
    PaintWatch watch(shows);
    for (auto _ : state) {
        state.PauseTiming();
        watch.changeThenRepaint(prepare);
        state.ResumeTiming();
        watch.changeThenRepaint(step);
    }
}

// A fresh window per round, whose grid grows from 31 rows to 30001 and gets 60002 writes.
// One more window stays open throughout, as the program's one window would: it keeps the
// grid's font loaded, so that each round does not also pay for reading it from disk.
void BM_TForm1_FormCreate(benchmark::State &state)
{
    const auto fontKeeper = createdWindow();
    for (auto _ : state) {
        state.PauseTiming();
        auto form = loadedWindow();
        PaintWatch gridPaint(form->StringGrid1->viewport());
        state.ResumeTiming();
        gridPaint.changeThenRepaint([&] { form->doCreate(); });
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TForm1_FormCreate)->Unit(benchmark::kMillisecond);

void BM_TForm1_Fill(benchmark::State &state)
{
    auto form = createdWindow();
    measureStep(
        state, form->StringGrid1->viewport(), [&] { form->BitBtn4Click(); },
        [&] { form->BitBtn3Click(); });
}
BENCHMARK(BM_TForm1_Fill)->Unit(benchmark::kMillisecond);

void BM_TForm1_Reset(benchmark::State &state)
{
    auto form = createdWindow();
    measureStep(
        state, form->StringGrid1->viewport(), [&] { form->BitBtn3Click(); },
        [&] { form->BitBtn4Click(); });
}
BENCHMARK(BM_TForm1_Reset)->Unit(benchmark::kMillisecond);

// The worst case scans all 30000 entries: after a reset the search text "12" is nowhere.
void BM_TForm1_SearchMiss(benchmark::State &state)
{
    auto form = createdWindow();
    form->BitBtn3Click();
    form->BitBtn4Click();
    form->BitBtn2Click();
    measureStep(
        state, form->Label3,
        [&] {
            form->BitBtn2->setEnabled(true);
            form->Label3->setCaption(QStringLiteral("???"));
        },
        [&] { form->BitBtn2Click(); });
    if (form->Label3->text() != QStringLiteral("NEIN")) {
        state.SkipWithError("The search found the value");
    }
}
BENCHMARK(BM_TForm1_SearchMiss)->Unit(benchmark::kMicrosecond);

} // namespace
