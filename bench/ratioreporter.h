// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Prints the usual console report and, once every benchmark has run, how each measured
// benchmark compares with its yardstick from the same run. Ratios use CPU time, which other
// work on the machine disturbs less than wall time; wall time is shown beside it.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    struct Goal
    {
        std::string measured;
        std::string yardstick;
        double maxRatio = 0;
    };

    explicit RatioReporter(std::vector<Goal> goals);

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

  private:
    struct Times
    {
        double cpu = 0;
        double real = 0;
    };

    void printGoal(const Goal &goal) const;

    std::vector<Goal> m_goals;
    std::map<std::string, Times> m_times;
};
