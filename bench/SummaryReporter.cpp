// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "SummaryReporter.h"

#include <cstdio>

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions only the median counts; without, the single run.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!median && run.run_type == Run::RT_Aggregate)
            continue;
        Figure& figure = m_medians[run.run_name.str()];
        if (!median && figure.nanoseconds > 0)
            continue;
        figure.nanoseconds = run.GetAdjustedRealTime() *
                             benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                             benchmark::GetTimeUnitMultiplier(run.time_unit);
        const auto allocations = run.counters.find("allocs");
        if (allocations != run.counters.end())
            figure.allocations = allocations->second.value;
    }
}

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const auto at = [&](const char* name) {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? Figure{} : found->second;
    };
    const Figure floor = at("BM_Floor_CopyAndCallSource");
    const Figure empty = at("BM_TrackEvent_EmptyRegistry");
    const Figure exact = at("BM_TrackEvent_100ExactMisses");
    const Figure wildcard = at("BM_TrackEvent_1WildcardMiss");
    if (floor.nanoseconds <= 0)
        return;

    std::printf("\nSummary (medians; floor = copy the 10-entry map and call the source)\n");
    std::printf("  %-44s %10s %8s %8s\n", "", "time", "x floor", "allocs");
    for (const auto& [name, figure] : m_medians) {
        std::printf("  %-44s %8.0fns %8.2f", name.c_str(), figure.nanoseconds,
                    figure.nanoseconds / floor.nanoseconds);
        if (figure.allocations >= 0)
            std::printf(" %8.1f", figure.allocations);
        std::printf("\n");
    }
    if (empty.nanoseconds > 0 && exact.nanoseconds > 0)
        std::printf("  per Exact record that does not match:       %8.2fns\n",
                    (exact.nanoseconds - empty.nanoseconds) / 100);
    if (empty.nanoseconds > 0 && wildcard.nanoseconds > 0)
        std::printf("  per Wildcard record (pattern built anew):    %8.0fns\n",
                    wildcard.nanoseconds - empty.nanoseconds);
}
