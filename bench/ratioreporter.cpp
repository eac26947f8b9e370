// SPDX-License-Identifier: MIT
#include "ratioreporter.h"

#include <cstdio>
#include <utility>

// Keeps one CPU and one wall time per benchmark function as results come in, then prints every
// goal's ratio from them. ReportRuns fills m_times and Finalize only reads it, so the ratios can
// cover just what was reported by then.
RatioReporter::RatioReporter(std::vector<Goal> goals)
    : benchmark::ConsoleReporter(OO_None), m_goals(std::move(goals))
{
}

// With repetitions the median stands for the benchmark; it is reported after the single runs.
void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        const bool usable = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
        if (run.error_occurred || !usable) {
            continue;
        }
        // Adjusted times are in the run's own unit; dividing by its multiplier gives seconds, so 5
        // ms becomes 5 / 1000 = 0.005 and a goal may pair benchmarks with different units.
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_times[run.run_name.function_name] = {run.GetAdjustedCPUTime() / perSecond,
                                               run.GetAdjustedRealTime() / perSecond};
    }
}

void RatioReporter::Finalize()
{
    std::printf("\n%-54s %-15sgoal\n", "Ratio to the yardstick in CPU time", "(wall time)");
    for (const Goal &goal : m_goals) {
        printGoal(goal);
    }
    std::fflush(stdout);
}

void RatioReporter::printGoal(const Goal &goal) const
{
    const auto measured = m_times.find(goal.measured);
    const auto yardstick = m_times.find(goal.yardstick);
    const std::string pair = goal.measured + " / " + goal.yardstick;
    // A benchmark that was filtered out or failed left no entry, so its goal gets no verdict.
    if (measured == m_times.end() || yardstick == m_times.end()) {
        std::printf("%-54s not run\n", pair.c_str());
        return;
    }
    const double cpu = measured->second.cpu / yardstick->second.cpu;
    const double real = measured->second.real / yardstick->second.real;
    std::printf("%-54s %.3f (%.3f)  <= %.3f %s\n", pair.c_str(), cpu, real, goal.maxRatio,
                cpu <= goal.maxRatio ? "met" : "MISSED");
}
