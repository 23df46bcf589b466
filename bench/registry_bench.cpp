// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// What the registry costs to fill and to empty: registering many records of
// each method, in key order and shuffled, up to the first event that reads
// them; clearing them key by key; an event's walk over them; the bytes a
// record holds; and register/clear cycles of a pattern with a large set
// beside a long one that stays, by the most memory they ever hold.

#include "AllocationCounter.h"
#include "BenchSource.h"

#include <zelvan/GeneralZelvanTracker.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

using namespace Zelvan::Tracking;

namespace {

class NoOpFiller : public IDataFiller {
public:
    void appendParams(ParamMap& params) override { benchmark::DoNotOptimize(params); }
};

// Keys of one method as hosts write them: event names, or patterns with a
// star, numbered so that their text order is their numbers' order.
std::vector<std::string> keys(int count, FillerKeyMatchingMethod method, bool shuffled)
{
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(count));
    char text[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, method == Wildcard ? "APP_%07d_*" : "APP_EVENT_%07d", i);
        result.emplace_back(text);
    }
    if (shuffled)
        std::shuffle(result.begin(), result.end(), std::mt19937(2026));
    return result;
}

// Registers the records on a new tracker, then tracks one event, which
// finds them in order: the time to fill a registry that events can use.
void registerRecords(benchmark::State& state, FillerKeyMatchingMethod method)
{
    const int count = static_cast<int>(state.range(0));
    const bool shuffled = state.range(1) != 0;
    const std::vector<std::string> all = keys(count, method, shuffled);
    const auto filler = std::make_shared<NoOpFiller>();
    const ParamMap params;
    for (auto _ : state) {
        boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
        tracker->SetSource(new BenchSource);
        for (const std::string& key : all)
            tracker->RegisterFiller(key, filler, method);
        benchmark::DoNotOptimize(tracker->TrackEvent("APP_EVERY_START", params));
        state.PauseTiming();
        tracker.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}

void BM_Register_Exact(benchmark::State& state)
{
    registerRecords(state, Exact);
}
BENCHMARK(BM_Register_Exact)
    ->ArgNames({"records", "shuffled"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_Register_Wildcard(benchmark::State& state)
{
    registerRecords(state, Wildcard);
}
BENCHMARK(BM_Register_Wildcard)
    ->ArgNames({"records", "shuffled"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Clears every key of a registry one by one, in key order: what a host pays to
// take its records back (the registry made first is not timed).
void BM_Clear_Exact(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> all = keys(count, Exact, false);
    const auto filler = std::make_shared<NoOpFiller>();
    for (auto _ : state) {
        state.PauseTiming();
        boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
        tracker->SetSource(new BenchSource);
        for (const std::string& key : all)
            tracker->RegisterFiller(key, filler, Exact);
        state.ResumeTiming();
        for (const std::string& key : all)
            tracker->ClearEvent(key);
        state.PauseTiming();
        tracker.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_Clear_Exact)
    ->ArgName("records")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// An event whose name no record's key matches, over a registry of Wildcard
// records registered in key order or shuffled: the walk over every record.
void BM_TrackEvent_WildcardWalk(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> all = keys(count, Wildcard, state.range(1) != 0);
    const auto filler = std::make_shared<NoOpFiller>();
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(new BenchSource);
    for (const std::string& key : all)
        tracker->RegisterFiller(key, filler, Wildcard);
    const ParamMap params;
    for (auto _ : state)
        benchmark::DoNotOptimize(tracker->TrackEvent("BPP_EVERY_START", params));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_TrackEvent_WildcardWalk)
    ->ArgNames({"records", "shuffled"})
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The heap's bytes in use, by malloc's own count: operator new's and Qt's
// alike.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The bytes (all of the heap's) and the allocations (operator new's) that a
// registry holds per record once an event has read it, the filler shared by
// all of them; the keys shuffled.
void BM_RecordSize(benchmark::State& state)
{
    const auto method = static_cast<FillerKeyMatchingMethod>(state.range(0));
    const std::vector<std::string> all = keys(100000, method, true);
    const auto filler = std::make_shared<NoOpFiller>();
    double bytes = 0;
    double allocations = 0;
    for (auto _ : state) {
        boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
        tracker->SetSource(new BenchSource);
        const double bytesBefore = heapBytes();
        const std::uint64_t allocationsBefore = allocationCount();
        for (const std::string& key : all)
            tracker->RegisterFiller(key, filler, method);
        benchmark::DoNotOptimize(tracker->TrackEvent("APP_EVERY_START", {}));
        bytes = (heapBytes() - bytesBefore) / static_cast<double>(all.size());
        allocations = static_cast<double>(allocationCount() - allocationsBefore) /
                      static_cast<double>(all.size());
    }
    state.counters["bytes_per_record"] = bytes;
    state.counters["allocs_per_record"] = allocations;
}
BENCHMARK(BM_RecordSize)->ArgName("method")->Arg(Exact)->Arg(Wildcard)->Iterations(1);

// A host that registers and clears a pattern with a large set, again and
// again, beside one long pattern that stays: what the registry holds at its
// most must not grow with the cycles.
void BM_RegisterClearCycles(benchmark::State& state)
{
    const int cycles = static_cast<int>(state.range(0));
    std::string large = "K[";
    for (int i = 0; i < 5000; ++i)
        large += "a-b";
    large += "]";
    const std::string permanent = std::string(2000, 'P') + "*";
    const auto filler = std::make_shared<NoOpFiller>();
    double growth = 0;
    double heapGrowth = 0;
    for (auto _ : state) {
        boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
        tracker->SetSource(new BenchSource);
        tracker->RegisterFiller(permanent, filler, Wildcard);
        tracker->RegisterFiller(large, filler, Wildcard);
        tracker->TrackEvent("Ka", {});
        tracker->ClearEvent(large);
        resetPeakBytes();
        const std::uint64_t before = liveBytes();
        const double heapBefore = heapBytes();
        double heapPeak = heapBefore;
        for (int c = 0; c < cycles; ++c) {
            tracker->RegisterFiller(large, filler, Wildcard);
            heapPeak = std::max(heapPeak, heapBytes());
            benchmark::DoNotOptimize(tracker->TrackEvent("Ka", {}));
            tracker->ClearEvent(large);
        }
        growth = static_cast<double>(peakBytes() - before);
        heapGrowth = heapPeak - heapBefore;
    }
    // operator new's most against its start; the whole heap's, as sampled
    // after each registration.
    state.counters["peak_growth_MB"] = growth / 1e6;
    state.counters["heap_growth_MB"] = heapGrowth / 1e6;
}
BENCHMARK(BM_RegisterClearCycles)
    ->ArgName("cycles")
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
