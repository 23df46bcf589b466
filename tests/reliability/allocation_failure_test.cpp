// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// Fails each allocation of a call in turn and checks that the call leaves
// everything as it was: the registry, the consent filter's record, the
// caller's map and every count.

#include "FailingAllocator.h"
#include "FakeSystemInfo.h"
#include "MockSource.h"
#include "StubSource.h"
#include "TestFillers.h"

#include <zelvan/ConsentFilter.h>
#include <zelvan/GeneralZelvanTracker.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <gtest/gtest.h>

using namespace Zelvan::Tracking;

namespace {

// Calls `call` with its n-th allocation failing, for n = 1, 2, ... until it
// succeeds; after each failure, `check` looks at the state. Returns the
// number of allocation points that were failed.
template <typename Call, typename Check>
std::size_t failEachAllocation(Call call, Check check)
{
    if (!FailingAllocator::inEffect()) {
        ADD_FAILURE() << "the failing operator new is not in place";
        return 0;
    }
    for (std::size_t n = 1;; ++n) {
        FailingAllocator::failAt(n);
        try {
            call();
            FailingAllocator::disarm();
            return n - 1;
        } catch (const std::bad_alloc&) {
            FailingAllocator::disarm();
            check(n);
        }
    }
}

// A source that allocates nothing and counts its calls.
class CountingSource : public StubSource {
public:
    bool TrackEvent(const std::string&, const ParamMap& params) override
    {
        ++calls;
        lastSize = params.size();
        return true;
    }

    int calls = 0;
    std::size_t lastSize = 0;
};

// Keys longer than the short-string buffer, so that copying them allocates.
const std::string exactKey = "APP_FIRST_START_AFTER_MINOR_UPDATE";
const std::string patternKey = "APP_FIRST_START_*_AND_MORE";

class AllocationFailureTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!FailingAllocator::inEffect())
            GTEST_SKIP() << "another operator new is in place (valgrind?)";
        FakeSystemInfo::reset();
        tracker->SetSource(source);
        tracker->RegisterFiller(exactKey, recording, Exact);
        tracker->RegisterFiller(patternKey, recording, Wildcard);
        tracker->RegisterFiller("*", composite, Wildcard);
    }

    // Which fillers run for an event, and what the source then receives.
    std::string fillersRunFor(const std::string& name)
    {
        journal.clear();
        tracker->TrackEvent(name, {});
        std::string ran;
        for (const std::string& entry : journal)
            ran += entry + ";";
        return ran + std::to_string(source->lastSize);
    }

    Journal journal;
    boost::intrusive_ptr<CountingSource> source{new CountingSource};
    boost::intrusive_ptr<GeneralZelvanTracker> tracker{new GeneralZelvanTracker};
    std::shared_ptr<RecordingFiller> recording = std::make_shared<RecordingFiller>(journal, "r");
    std::shared_ptr<Fillers::WorkStationFeaturesFiller> composite =
        std::make_shared<Fillers::WorkStationFeaturesFiller>();
};

TEST_F(AllocationFailureTest, RegisterFillerLeavesTheRegistryAndTheShareCountAsTheyWere)
{
    auto filler = std::make_shared<RecordingFiller>(journal, "new");
    const std::string key = "A_KEY_LONGER_THAN_THE_SHORT_STRING_BUFFER";
    const std::string before = fillersRunFor(exactKey);
    const std::string keyBefore = fillersRunFor(key);

    const std::size_t points =
        failEachAllocation([&] { tracker->RegisterFiller(key, filler, Exact); },
                           [&](std::size_t n) {
                               EXPECT_EQ(filler.use_count(), 1) << "allocation " << n;
                               EXPECT_EQ(fillersRunFor(exactKey), before) << "allocation " << n;
                               EXPECT_EQ(fillersRunFor(key), keyBefore) << "allocation " << n;
                           });

    RecordProperty("allocation_points", static_cast<int>(points));
    EXPECT_GE(points, 1u);
    EXPECT_EQ(filler.use_count(), 2);
}

// ClearEvent of a key with records of both methods, among enough others that
// the removal writes chunks of both lists anew: a failed allocation leaves
// the registry and the share in each filler as they were, whichever list was
// being written.
TEST_F(AllocationFailureTest, ClearEventLeavesTheRegistryAndTheShareCountsAsTheyWere)
{
    const std::string key = "A_KEY_LONGER_THAN_THE_SHORT_STRING_BUFFER";
    auto exact = std::make_shared<RecordingFiller>(journal, "exact");
    auto pattern = std::make_shared<RecordingFiller>(journal, "pattern");
    for (int i = 0; i < 300; ++i) {
        tracker->RegisterFiller(key + "_" + std::to_string(i), recording, Exact);
        tracker->RegisterFiller(key + "_" + std::to_string(i), recording, Wildcard);
    }
    tracker->RegisterFiller(key, exact, Exact);
    tracker->RegisterFiller(key, pattern, Wildcard);
    const std::string before = fillersRunFor(key);
    const std::string neighbour = fillersRunFor(key + "_7");

    const std::size_t points =
        failEachAllocation([&] { tracker->ClearEvent(key); },
                           [&](std::size_t n) {
                               EXPECT_EQ(exact.use_count(), 2) << "allocation " << n;
                               EXPECT_EQ(pattern.use_count(), 2) << "allocation " << n;
                               EXPECT_EQ(fillersRunFor(key), before) << "allocation " << n;
                               EXPECT_EQ(fillersRunFor(key + "_7"), neighbour)
                                   << "allocation " << n;
                           });

    RecordProperty("allocation_points", static_cast<int>(points));
    EXPECT_GE(points, 2u) << "both lists are written aside";
    EXPECT_EQ(exact.use_count(), 1);
    EXPECT_EQ(pattern.use_count(), 1);
    EXPECT_EQ(fillersRunFor(key + "_7"), neighbour);
}

// The same from a filler while an event runs over the registry: the removal
// is whole or not at all, and the event goes on over the registry it began with.
TEST_F(AllocationFailureTest, AFillersClearEventIsWholeOrNotAtAll)
{
    const std::string key = "A_KEY_LONGER_THAN_THE_SHORT_STRING_BUFFER";
    auto exact = std::make_shared<RecordingFiller>(journal, "exact");
    auto pattern = std::make_shared<RecordingFiller>(journal, "pattern");
    bool cleared = false;
    auto clearing = std::make_shared<FunctionFiller>([&](ParamMap&) {
        tracker->ClearEvent(key);
        cleared = true;
    });
    tracker->RegisterFiller("CLEARING_EVENT_WITH_A_LONG_NAME", clearing, Exact);
    tracker->RegisterFiller(key, exact, Exact);
    tracker->RegisterFiller(key, pattern, Wildcard);
    const std::string before = fillersRunFor(key);
    ASSERT_TRUE(FailingAllocator::inEffect());
    std::size_t n = 1;
    for (; !cleared && n < 10000; ++n) {
        FailingAllocator::failAt(n);
        try {
            tracker->TrackEvent("CLEARING_EVENT_WITH_A_LONG_NAME", {});
        } catch (const std::bad_alloc&) {
        }
        FailingAllocator::disarm();
        if (!cleared) {
            EXPECT_EQ(fillersRunFor(key), before) << "allocation " << n;
            EXPECT_EQ(exact.use_count(), 2) << "allocation " << n;
        }
    }
    EXPECT_TRUE(cleared);
    RecordProperty("allocation_points", static_cast<int>(n - 1));
    EXPECT_EQ(exact.use_count(), 1);
    EXPECT_EQ(pattern.use_count(), 1);
    EXPECT_EQ(fillersRunFor(key), fillersRunFor("AN_EVENT_NOTHING_IS_REGISTERED_FOR"));
}

struct EventCase {
    const char* name;
    std::string event;
};

std::ostream& operator<<(std::ostream& out, const EventCase& c)
{
    return out << c.name;
}

class TrackEventAllocationFailure : public AllocationFailureTest,
                                    public testing::WithParamInterface<EventCase> {};

TEST_P(TrackEventAllocationFailure, LeavesTheCallersMapAndEveryCountAsTheyWere)
{
    const ParamMap original{{"A_PARAMETER_WITH_A_LONG_NAME", "and a value longer than fifteen"},
                            {"short", "v"}};
    const ParamMap params = original;
    const std::string before = fillersRunFor(GetParam().event);
    const int callsBefore = source->calls;

    const std::size_t points =
        failEachAllocation([&] { tracker->TrackEvent(GetParam().event, params); },
                           [&](std::size_t n) {
                               EXPECT_EQ(params, original) << "allocation " << n;
                               EXPECT_EQ(source->calls, callsBefore) << "the source is not called";
                               EXPECT_EQ(source->GetRefCount(), 2u);
                               EXPECT_EQ(recording.use_count(), 3);
                               EXPECT_EQ(composite.use_count(), 2);
                               EXPECT_EQ(tracker->GetRefCount(), 1u);
                           });

    RecordProperty("allocation_points", static_cast<int>(points));
    EXPECT_GE(points, 2u);
    EXPECT_EQ(source->calls, callsBefore + 1);
    EXPECT_EQ(fillersRunFor(GetParam().event), before) << "the registry is as it was";
}

INSTANTIATE_TEST_SUITE_P(Events, TrackEventAllocationFailure,
                         testing::Values(EventCase{"CompositeOnly", "OTHER_EVENT"},
                                         EventCase{"ExactAndComposite", exactKey},
                                         EventCase{"WildcardAndComposite",
                                                   "APP_FIRST_START_X_AND_MORE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AllocationFailureTest, SetSourceAllocatesNothing)
{
    boost::intrusive_ptr<CountingSource> other(new CountingSource);
    const std::size_t points =
        failEachAllocation([&] { tracker->SetSource(other); }, [&](std::size_t) { ADD_FAILURE(); });
    RecordProperty("allocation_points", static_cast<int>(points));
    EXPECT_EQ(points, 0u);
    EXPECT_EQ(other->GetRefCount(), 2u);
    EXPECT_EQ(source->GetRefCount(), 1u);
}

TEST(TrackerConstruction, AFailedConstructionLeavesNoTracker)
{
    if (!FailingAllocator::inEffect())
        GTEST_SKIP() << "another operator new is in place (valgrind?)";
    const std::size_t points = failEachAllocation(
        [] { boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker); },
        [](std::size_t) {});
    RecordProperty("allocation_points", static_cast<int>(points));
    // The tracker's own storage, then its private record.
    EXPECT_EQ(points, 2u);
}

// The filter's only allocations on an event are the copy without the refused
// facts; a change of its record is made aside.
TEST(ConsentFilterAllocationFailure, LeavesTheEventTheRecordAndEveryCountAsTheyWere)
{
    if (!FailingAllocator::inEffect())
        GTEST_SKIP() << "another operator new is in place (valgrind?)";
    ConsentRecord basic;
    basic.allowUpTo(FactLevel::BasicSystem);
    boost::intrusive_ptr<ConsentFilter> filter(new ConsentFilter(basic));
    boost::intrusive_ptr<CountingSource> source(new CountingSource);
    filter->SetSource(source);
    const ParamMap original{{"OS_NAME", "Debian GNU/Linux 12 (bookworm)"},
                            {"PROCESSOR_NAME", "a processor with a long name"},
                            {"A_PARAMETER_WITH_A_LONG_NAME", "and a value longer than fifteen"}};
    const ParamMap params = original;

    const std::size_t points =
        failEachAllocation([&] { filter->TrackEvent("APP_EVERY_START", params); },
                           [&](std::size_t n) {
                               EXPECT_EQ(params, original) << "allocation " << n;
                               EXPECT_EQ(source->calls, 0) << "the source is not called";
                               EXPECT_EQ(source->GetRefCount(), 2u);
                               EXPECT_EQ(filter->GetRefCount(), 1u);
                           });
    RecordProperty("allocation_points", static_cast<int>(points));
    EXPECT_GE(points, 2u);
    EXPECT_EQ(source->calls, 1);
    EXPECT_EQ(source->lastSize, 2u) << "the processor's name is refused";

    ConsentRecord all;
    all.allowAll();
    const std::size_t recordPoints = failEachAllocation(
        [&] { filter->setRecord(all); },
        [&](std::size_t n) { EXPECT_EQ(filter->record(), basic) << "allocation " << n; });
    EXPECT_GE(recordPoints, 1u);
    EXPECT_EQ(filter->record(), all);

    boost::intrusive_ptr<CountingSource> other(new CountingSource);
    EXPECT_EQ(failEachAllocation([&] { filter->SetSource(other); }, [](std::size_t) {}), 0u);
    EXPECT_EQ(other->GetRefCount(), 2u);
    EXPECT_EQ(source->GetRefCount(), 1u);

    const std::size_t constructionPoints = failEachAllocation(
        [] { boost::intrusive_ptr<ConsentFilter> made(new ConsentFilter); }, [](std::size_t) {});
    EXPECT_GE(constructionPoints, 2u);
}

} // namespace
