// SPDX-License-Identifier: MIT
#include "paintwatch.h"
#include "ui/controls/grid/tstringgrid.h"

#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The window's grid work: its creation handler grows the grid to 30001 rows and writes every
// cell, a fill or reset rewrites rows 1 to 30000. Each measurement ends with the merged repaint
// that follows when the handler returns. A plain QTableWidget doing the same is the yardstick.

namespace {

// Times two widgets through the same two loops: measureFirstFill and measureRefill take the
// widget's maker and fill functions as parameters, so both do equal work. The fill functions pass
// through writeRows, which hands column, row and text to a writer made for the widget. The texts
// live in function-local statics shared by all benchmarks here; prepareTexts must build them
// before a timed loop, or the first round would pay for it.
constexpr int Rows = 30000;
// Two columns for each row, 60000 writes; the header row is not counted.
constexpr int WritesPerFill = 2 * Rows;

using Texts = std::vector<std::string>;

// Entry 0 is "1" and entry 29999 is "30000", so row r finds its text at r - 1.
Texts indexTexts()
{
    Texts texts;
    for (int row = 1; row <= Rows; ++row) {
        texts.push_back(std::to_string(row));
    }
    return texts;
}

// A fixed seed gives the same texts on each run with the same standard library, which keeps
// results comparable.
Texts randomTexts(unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> value(-30000, 30000);
    Texts texts;
    for (int row = 1; row <= Rows; ++row) {
        texts.push_back(std::to_string(value(generator)));
    }
    return texts;
}

const Texts &indexes()
{
    static const Texts texts = indexTexts();
    return texts;
}

const Texts &zeros()
{
    static const Texts texts(Rows, "0");
    return texts;
}

// Refills alternate between two sets so that every round really changes the texts.
const Texts &values(int round)
{
    // Round 1 takes the second set, round 2 the first, round 3 the second again.
    static const Texts sets[] = {randomTexts(1), randomTexts(2)};
    return sets[round % 2];
}

// Made before the measurement starts.
void prepareTexts()
{
    indexes();
    zeros();
    values(0);
}

// Starts at row 1, leaving the header in row 0 alone. The vectors count from 0, hence row - 1;
// rowValues must hold at least Rows entries. The writer is a template parameter, so its call can
// be inlined and adds little to the measured time.
template <typename Write> void writeRows(const Texts &rowValues, Write write)
{
    for (int row = 1; row <= Rows; ++row) {
        write(0, row, indexes()[row - 1]);
        write(1, row, rowValues[row - 1]);
    }
}

// The size of the window's grid.
void showAtGridSize(QWidget &widget)
{
    widget.resize(184, 327);
    PaintWatch::showAndWait(widget);
}

std::unique_ptr<TStringGrid> makeGrid()
{
    auto grid = std::make_unique<TStringGrid>();
    grid->setColCount(2);
    grid->setRowCount(31);
    grid->setDefaultColWidth(80);
    grid->setDefaultRowHeight(18);
    showAtGridSize(*grid);
    return grid;
}

std::unique_ptr<QTableWidget> makeTable()
{
    // QTableWidget takes rows before columns: 31 rows, 2 columns, like the grid above.
    auto table = std::make_unique<QTableWidget>(31, 2);
    showAtGridSize(*table);
    return table;
}

// The writer holds a reference, so it must not outlive the grid.
auto gridWriter(TStringGrid &grid)
{
    return [&grid](int col, int row, const std::string &text) { grid.setCells(col, row, text); };
}

void firstFillGrid(TStringGrid &grid)
{
    grid.setRowCount(Rows + 1);
    grid.setCells(0, 0, std::string_view("Index"));
    grid.setCells(1, 0, std::string_view("Value"));
    writeRows(zeros(), gridWriter(grid));
}

void firstFillTable(QTableWidget &table)
{
    // The rows have to exist before the items are set: QTableWidget does not store an item outside
    // its current size.
    table.setRowCount(Rows + 1);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Index")));
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("Value")));
    writeRows(zeros(), [&table](int col, int row, const std::string &text) {
        // The writer receives column first, the table wants row first. The table takes ownership
        // of each new item.
        table.setItem(row, col, new QTableWidgetItem(QString::fromStdString(text)));
    });
}

void refillGrid(TStringGrid &grid, const Texts &rowValues)
{
    writeRows(rowValues, gridWriter(grid));
}

void refillTable(QTableWidget &table, const Texts &rowValues)
{
    writeRows(rowValues, [&table](int col, int row, const std::string &text) {
        // Changes the existing items, so firstFillTable must have run: item() returns null for a
        // cell that never got one.
        table.item(row, col)->setText(QString::fromStdString(text));
    });
}

// A fresh widget per round; making and destroying it is not measured.
template <typename Make, typename Fill>
void measureFirstFill(benchmark::State &state, Make make, Fill fill)
{
    prepareTexts();
    for (auto _ : state) {
        state.PauseTiming();
        auto widget = make();
        PaintWatch watch(widget->viewport());
        state.ResumeTiming();
        watch.changeThenRepaint([&] { fill(*widget); });
        state.PauseTiming();
        widget.reset();
        state.ResumeTiming();
    }
    // The 2 are the header cells, which the first fill writes as well: 60002 items per round.
    state.SetItemsProcessed(state.iterations() * (WritesPerFill + 2));
}

// One widget, filled once before the measurement.
template <typename Make, typename Fill, typename Refill>
void measureRefill(benchmark::State &state, Make make, Fill fill, Refill refill)
{
    prepareTexts();
    auto widget = make();
    PaintWatch watch(widget->viewport());
    // Fills with zeros outside the timed loop, so growing the widget and creating its cells stay
    // out of the refill's time.
    watch.changeThenRepaint([&] { fill(*widget); });
    int round = 0;
    for (auto _ : state) {
        // Incremented before use, so the first measured refill is round 1.
        const Texts &rowValues = values(++round);
        watch.changeThenRepaint([&] { refill(*widget, rowValues); });
    }
    state.SetItemsProcessed(state.iterations() * WritesPerFill);
}

void BM_TStringGrid_FirstFill(benchmark::State &state)
{
    measureFirstFill(state, makeGrid, firstFillGrid);
}
BENCHMARK(BM_TStringGrid_FirstFill)->Unit(benchmark::kMillisecond);

void BM_TStringGrid_Refill(benchmark::State &state)
{
    measureRefill(state, makeGrid, firstFillGrid, refillGrid);
}
BENCHMARK(BM_TStringGrid_Refill)->Unit(benchmark::kMillisecond);

void BM_QTableWidget_FirstFill(benchmark::State &state)
{
    measureFirstFill(state, makeTable, firstFillTable);
}
BENCHMARK(BM_QTableWidget_FirstFill)->Unit(benchmark::kMillisecond);

void BM_QTableWidget_Refill(benchmark::State &state)
{
    measureRefill(state, makeTable, firstFillTable, refillTable);
}
BENCHMARK(BM_QTableWidget_Refill)->Unit(benchmark::kMillisecond);

} // namespace
