// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_BENCH_SUMMARYREPORTER_H
#define ZELVAN_BENCH_SUMMARYREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console table as usual, then a summary of what the figures mean: each
// TrackEvent against its floor, the cost per registry record, and the
// fillers' medians.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        double nanoseconds = 0;
        double allocations = -1;
    };
    std::map<std::string, Figure> m_medians;
};

#endif
