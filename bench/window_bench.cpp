// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "ratioreporter.h"

#include <benchmark/benchmark.h>

// The window's handlers, the bare grid and a plain QTableWidget, measured in one run so that
// their ratios compare like with like on whatever machine runs them.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter({
        {"BM_TForm1_FormCreate", "BM_QTableWidget_FirstFill", 1.0 / 20},
        {"BM_TForm1_Fill", "BM_QTableWidget_Refill", 1.0 / 4},
        {"BM_TForm1_Reset", "BM_QTableWidget_Refill", 1.0 / 4},
        {"BM_TStringGrid_Refill", "BM_QTableWidget_Refill", 1.0 / 4},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
