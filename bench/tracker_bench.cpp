// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The cost of TrackEvent next to its floor: one copy of the map and one call
// on the source, in the same binary.

#include "AllocationCounter.h"
#include "BenchSource.h"

#include <zelvan/ConsentFilter.h>
#include <zelvan/GeneralZelvanTracker.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <QRegExp>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace Zelvan::Tracking;

namespace {

ParamMap tenParameters()
{
    ParamMap params;
    for (int i = 0; i < 10; ++i)
        params["PARAMETER_" + std::to_string(i)] = "a value of some length " + std::to_string(i);
    return params;
}

class NoOpFiller : public IDataFiller {
public:
    void appendParams(ParamMap& params) override { benchmark::DoNotOptimize(params); }
};

void reportAllocations(benchmark::State& state, std::uint64_t before)
{
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_Floor_CopyAndCallSource(benchmark::State& state)
{
    boost::intrusive_ptr<IApplicationTracker> source(new BenchSource);
    const ParamMap params = tenParameters();
    const std::string name = "APP_EVERY_START";
    const std::uint64_t before = allocationCount();
    for (auto _ : state) {
        ParamMap copy(params);
        benchmark::DoNotOptimize(source->TrackEvent(name, copy));
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_Floor_CopyAndCallSource);

// The consent filter on an event of ten host parameters and the fourteen
// facts: all allowed (no copy), the basic level (a copy without nine), none.
void BM_ConsentFilter_TrackEvent(benchmark::State& state)
{
    ConsentRecord record;
    if (state.range(0) == 0)
        record.allowAll();
    else if (state.range(0) == 1)
        record.allowUpTo(FactLevel::BasicSystem);
    else
        record.allowNone();
    boost::intrusive_ptr<ConsentFilter> filter(new ConsentFilter(record));
    filter->SetSource(new BenchSource);
    ParamMap params = tenParameters();
    for (const auto& fact : Fillers::WorkStationFeaturesFiller::describedFacts())
        params[fact.key] = "a machine fact";
    const std::uint64_t before = allocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(filter->TrackEvent("APP_EVERY_START", params));
    reportAllocations(state, before);
}
BENCHMARK(BM_ConsentFilter_TrackEvent)->ArgName("all_basic_none")->DenseRange(0, 2);

// A tracker with `exact` non-matching Exact records and `wildcard`
// non-matching Wildcard records.
void trackEvents(benchmark::State& state, int exact, int wildcard)
{
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(new BenchSource);
    const auto filler = std::make_shared<NoOpFiller>();
    for (int i = 0; i < exact; ++i)
        tracker->RegisterFiller("APP_EVENT_" + std::to_string(i), filler, Exact);
    for (int i = 0; i < wildcard; ++i)
        tracker->RegisterFiller("OTHER_" + std::to_string(i) + "_*", filler, Wildcard);
    const ParamMap params = tenParameters();
    const std::string name = "APP_EVERY_START";
    const std::uint64_t before = allocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(tracker->TrackEvent(name, params));
    reportAllocations(state, before);
}

void BM_TrackEvent_EmptyRegistry(benchmark::State& state)
{
    trackEvents(state, 0, 0);
}
BENCHMARK(BM_TrackEvent_EmptyRegistry);

void BM_TrackEvent_100ExactMisses(benchmark::State& state)
{
    trackEvents(state, 100, 0);
}
BENCHMARK(BM_TrackEvent_100ExactMisses);

void BM_TrackEvent_1WildcardMiss(benchmark::State& state)
{
    trackEvents(state, 0, 1);
}
BENCHMARK(BM_TrackEvent_1WildcardMiss);

// Exact records are found by key: the cost does not grow with their number.
void BM_TrackEvent_ExactMisses(benchmark::State& state)
{
    trackEvents(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_TrackEvent_ExactMisses)->Arg(100)->Arg(100000);

// Each wildcard record costs one match of its pattern, read when it was
// registered, against a 20-character name; items are records, so the rate's
// inverse is the time per record.
void BM_TrackEvent_WildcardRecords(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(new BenchSource);
    const auto filler = std::make_shared<NoOpFiller>();
    for (int i = 0; i < records; ++i) {
        const std::string n = std::to_string(i);
        // Misses at the end, at the start, and in the middle after both ends fit.
        const std::string patterns[] = {"APP_*_" + n, "[A-Z]*_EVERY_?" + n, "*" + n + "*_X",
                                        "A*E*S*T*[" + n + "]*1"};
        tracker->RegisterFiller(patterns[i % 4], filler, Wildcard);
    }
    const ParamMap params = tenParameters();
    const std::string name = "APP_EVERY_START_EVT1"; // 20 characters
    const std::uint64_t before = allocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(tracker->TrackEvent(name, params));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * records);
    reportAllocations(state, before);
}
BENCHMARK(BM_TrackEvent_WildcardRecords)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000);

// The host's own QRegExp work, timed alone, with the library's wildcard
// records registered or none: the library builds no QRegExp of its own, so
// Qt's process-wide cache of compiled patterns stays the host's.
void BM_HostQRegExp(benchmark::State& state)
{
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(new BenchSource);
    const auto filler = std::make_shared<NoOpFiller>();
    for (int i = 0; i < state.range(0); ++i)
        tracker->RegisterFiller("OTHER_" + std::to_string(i) + "_*", filler, Wildcard);
    QStringList hostPatterns;
    for (int i = 0; i < 10; ++i)
        hostPatterns << QStringLiteral("host_%1_*.txt").arg(i);
    const QString file = QStringLiteral("host_7_report.txt");
    const ParamMap params;
    for (auto _ : state) {
        state.PauseTiming();
        benchmark::DoNotOptimize(tracker->TrackEvent("APP_EVERY_START", params));
        state.ResumeTiming();
        for (const QString& pattern : hostPatterns)
            benchmark::DoNotOptimize(
                QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(file));
    }
}
BENCHMARK(BM_HostQRegExp)->Arg(0)->Arg(50);

// A tracker whose one Wildcard record misses the event; the pattern's shape
// must not set the cost.
void trackPatternMiss(benchmark::State& state, const std::string& pattern)
{
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(new BenchSource);
    tracker->RegisterFiller(pattern, std::make_shared<NoOpFiller>(), Wildcard);
    const ParamMap params = tenParameters();
    for (auto _ : state)
        benchmark::DoNotOptimize(tracker->TrackEvent("APP_EVERY_START", params));
}

void BM_TrackEvent_Pattern100000Characters(benchmark::State& state)
{
    trackPatternMiss(state, std::string(100000, 'A'));
}
BENCHMARK(BM_TrackEvent_Pattern100000Characters)->Unit(benchmark::kMicrosecond);

void BM_TrackEvent_Pattern4000Stars(benchmark::State& state)
{
    trackPatternMiss(state, std::string(4000, '*') + "_X");
}
BENCHMARK(BM_TrackEvent_Pattern4000Stars)->Unit(benchmark::kMicrosecond);

void BM_TrackEvent_Pattern4000StarsBetweenLetters(benchmark::State& state)
{
    std::string pattern;
    for (int i = 0; i < 4000; ++i)
        pattern += "*A";
    trackPatternMiss(state, pattern);
}
BENCHMARK(BM_TrackEvent_Pattern4000StarsBetweenLetters)->Unit(benchmark::kMicrosecond);

void BM_TrackEvent_CompositeUnderStar(benchmark::State& state)
{
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(new BenchSource);
    tracker->RegisterFiller("*", std::make_shared<Fillers::WorkStationFeaturesFiller>(), Wildcard);
    const ParamMap params = tenParameters();
    const std::uint64_t before = allocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(tracker->TrackEvent("APP_EVERY_START", params));
    reportAllocations(state, before);
}
BENCHMARK(BM_TrackEvent_CompositeUnderStar)->Unit(benchmark::kMicrosecond);

} // namespace
