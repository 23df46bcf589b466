// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// A host that misuses the tracker or the consent filter must not crash:
// trackers and sources dropped in the middle of their own calls, trackers
// that are their own source, rings of trackers.

#include "Journal.h"
#include "MockSource.h"
#include "ObservedFilter.h"
#include "ObservedTracker.h"
#include "TestFillers.h"

#include <zelvan/GeneralZelvanTracker.h>
#include <zelvan/Version.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Zelvan::Tracking;
using testing::_;
using testing::Return;

namespace {

// One call of a tracker that reaches the source; true when the source's
// answer came back.
struct SourceCall {
    const char* name;
    std::function<bool(IApplicationTracker&)> call;
};

// A tracker of the library that passes calls on to a source, made so that
// its destruction shows in the journal.
struct Wrapper {
    const char* name;
    std::function<IApplicationTrackerWrapper*(Journal&)> make;
};

void PrintTo(const SourceCall& call, std::ostream* out)
{
    *out << call.name;
}

void PrintTo(const Wrapper& wrapper, std::ostream* out)
{
    *out << wrapper.name;
}

const Wrapper wrappers[] = {
    {"Tracker", [](Journal& journal) { return new ObservedTracker(journal); }},
    {"ConsentFilter", [](Journal& journal) { return new ObservedFilter(journal); }},
};

const Zelvan::Core::Version version(1, 0);

const SourceCall sourceCalls[] = {
    {"Initialize",
     [](IApplicationTracker& t) { return t.Initialize("app", version, "", "", nullptr); }},
    {"Deinitialize", [](IApplicationTracker& t) { return t.Deinitialize(); }},
    {"IsInitialized", [](IApplicationTracker& t) { return t.IsInitialized(); }},
    {"TrackEvent", [](IApplicationTracker& t) { return t.TrackEvent("E", {}); }},
    {"TrackException", [](IApplicationTracker& t) { return t.TrackException("E", "m", "d"); }},
    {"AddParametersForAllTrackEvent",
     [](IApplicationTracker& t) {
         t.AddParametersForAllTrackEvent({});
         return true;
     }},
};

// A source whose every call runs a test's action first, then notes that it
// is still inside the call.
class ActingSource : public testing::NiceMock<MockSource> {
public:
    ActingSource(Journal& journal, std::function<void()> action)
        : testing::NiceMock<MockSource>(journal)
    {
        const auto act = [&journal, action = std::move(action)] {
            action();
            journal.push_back("source still in its call");
            return true;
        };
        ON_CALL(*this, Initialize).WillByDefault(testing::InvokeWithoutArgs(act));
        ON_CALL(*this, Deinitialize).WillByDefault(testing::InvokeWithoutArgs(act));
        ON_CALL(*this, IsInitialized).WillByDefault(testing::InvokeWithoutArgs(act));
        ON_CALL(*this, TrackEvent).WillByDefault(testing::InvokeWithoutArgs(act));
        ON_CALL(*this, TrackException).WillByDefault(testing::InvokeWithoutArgs(act));
        ON_CALL(*this, AddParametersForAllTrackEvent).WillByDefault([act](const ParamMap&) {
            act();
        });
    }
};

class EveryCall : public testing::TestWithParam<std::tuple<Wrapper, SourceCall>> {
protected:
    const Wrapper& wrapper() const { return std::get<0>(GetParam()); }
    bool call(IApplicationTracker& tracker) const { return std::get<1>(GetParam()).call(tracker); }
    std::string callName() const { return std::get<1>(GetParam()).name; }
};

INSTANTIATE_TEST_SUITE_P(
    Calls, EveryCall, testing::Combine(testing::ValuesIn(wrappers), testing::ValuesIn(sourceCalls)),
    [](const testing::TestParamInfo<std::tuple<Wrapper, SourceCall>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// The tests that hold for any tracker of the library.
class EveryWrapper : public testing::TestWithParam<Wrapper> {};

INSTANTIATE_TEST_SUITE_P(Wrappers, EveryWrapper, testing::ValuesIn(wrappers),
                         [](const testing::TestParamInfo<Wrapper>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(EveryCall, TheSourceMayTakeItselfAwayFromTheTrackerInsideItsCall)
{
    Journal journal;
    boost::intrusive_ptr<IApplicationTrackerWrapper> tracker(wrapper().make(journal));
    tracker->SetSource(new ActingSource(journal, [&] { tracker->SetSource(nullptr); }));
    journal.clear();

    EXPECT_TRUE(call(*tracker));

    // The tracker held the source's last reference; the call keeps it alive.
    EXPECT_EQ(withoutReleases(journal), (Journal{"source still in its call", "source destroyed"}));
    EXPECT_FALSE(tracker->IsInitialized()) << "the tracker is without source afterwards";
}

TEST_P(EveryCall, TheSourceMayDropTheTrackersLastReferenceInsideItsCall)
{
    Journal journal;
    boost::intrusive_ptr<IApplicationTrackerWrapper> holder(wrapper().make(journal));
    IApplicationTrackerWrapper* tracker = holder.get();
    tracker->SetSource(new ActingSource(journal, [&] { holder.reset(); }));
    journal.clear();

    EXPECT_TRUE(call(*tracker));

    EXPECT_EQ(withoutReleases(journal),
              (Journal{"source still in its call", "tracker destroyed", "source destroyed"}));
}

// A source whose AddRef or Release throws while a test arms it. Release
// counts down before it throws, so that only the tracker's counts are left to
// check.
class ThrowingCountSource : public ActingSource {
public:
    explicit ThrowingCountSource(Journal& journal)
        : ActingSource(journal, [] {})
    {
    }
    unsigned int AddRef() const override
    {
        if (throwOnAddRef)
            throw std::runtime_error("AddRef");
        return ActingSource::AddRef();
    }
    unsigned int Release() const override
    {
        // The last Release destroys the source: its flag is read first.
        const bool fail = throwOnRelease;
        const unsigned int remaining = ActingSource::Release();
        if (fail)
            throw std::runtime_error("Release");
        return remaining;
    }

    bool throwOnAddRef = false;
    bool throwOnRelease = false;
};

TEST_P(EveryCall, ASourceWhoseCountThrowsLeavesNoCountRaised)
{
    Journal journal;
    boost::intrusive_ptr<IApplicationTrackerWrapper> tracker(wrapper().make(journal));
    boost::intrusive_ptr<ThrowingCountSource> source(new ThrowingCountSource(journal));
    tracker->SetSource(source);

    // More throws than calls may nest: a count left raised by each would
    // shut the thread out of every tracker.
    for (bool ThrowingCountSource::*armed :
         {&ThrowingCountSource::throwOnAddRef, &ThrowingCountSource::throwOnRelease}) {
        (*source).*armed = true;
        for (int i = 0; i < 65; ++i)
            EXPECT_THROW(call(*tracker), std::runtime_error);
        (*source).*armed = false;

        EXPECT_EQ(tracker->GetRefCount(), 1u);
        EXPECT_EQ(source->GetRefCount(), 2u);
        journal.clear();
        EXPECT_TRUE(call(*tracker)) << "the call reaches the source again";
        EXPECT_EQ(withoutReleases(journal), Journal{"source still in its call"});
    }
}

// The old source's Release throws as SetSource lets it go, from the host or
// from a filler: the exception reaches the host, the new source is set, no
// count stays raised, and the next event reaches the new source.
TEST(TrackerMisuse, ASourceWhoseReleaseThrowsIsReplacedAndTheExceptionReachesTheHost)
{
    for (const bool fromFiller : {false, true}) {
        Journal journal;
        boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
        boost::intrusive_ptr<ThrowingCountSource> old(new ThrowingCountSource(journal));
        boost::intrusive_ptr<ActingSource> next(new ActingSource(journal, [] {}));
        tracker->SetSource(old);
        const auto replace = [&] { tracker->SetSource(next); };
        if (fromFiller) {
            tracker->RegisterFiller(
                "REPLACE", std::make_shared<FunctionFiller>([&](ParamMap&) { replace(); }), Exact);
        }
        old->throwOnRelease = true;

        if (fromFiller)
            EXPECT_THROW(tracker->TrackEvent("REPLACE", {}), std::runtime_error);
        else
            EXPECT_THROW(replace(), std::runtime_error);
        old->throwOnRelease = false;

        EXPECT_EQ(old->GetRefCount(), 1u) << "only the test holds the old source";
        EXPECT_EQ(next->GetRefCount(), 2u) << "the test and the tracker hold the new one";
        EXPECT_EQ(tracker->GetRefCount(), 1u);
        journal.clear();
        EXPECT_TRUE(tracker->TrackEvent("E", {}));
        EXPECT_EQ(withoutReleases(journal), Journal{"source still in its call"}) << fromFiller;
    }
}

TEST(TrackerMisuse, AFillerMayDropTheTrackersLastReference)
{
    Journal journal;
    boost::intrusive_ptr<GeneralZelvanTracker> holder(new ObservedTracker(journal));
    GeneralZelvanTracker* tracker = holder.get();
    auto source = makeSource(journal);
    EXPECT_CALL(*source, TrackEvent("E", _)).WillOnce(Return(true));
    tracker->SetSource(source);
    tracker->RegisterFiller("E", std::make_shared<FunctionFiller>([&](ParamMap&) {
                                holder.reset();
                                journal.push_back("filler done");
                            }),
                            Exact);
    tracker->RegisterFiller("E", std::make_shared<RecordingFiller>(journal, "after"), Exact);

    EXPECT_TRUE(tracker->TrackEvent("E", {}));

    EXPECT_EQ(withoutReleases(journal),
              (Journal{"ran after", "filler done", "tracker destroyed", "~after"}));
    EXPECT_EQ(source->GetRefCount(), 1u);
}

// The tracker holds the filler and the filler holds the tracker: a ring that
// the filler itself breaks by clearing its registration.
TEST(TrackerMisuse, AFillerThatOwnsTheTrackerMayClearItselfAway)
{
    Journal journal;
    auto source = makeSource(journal);
    EXPECT_CALL(*source, TrackEvent("E", _)).WillOnce(Return(true));
    {
        boost::intrusive_ptr<GeneralZelvanTracker> tracker(new ObservedTracker(journal));
        tracker->SetSource(source);
        auto owner =
            std::make_shared<FunctionFiller>([&journal, held = tracker](ParamMap&) mutable {
                held->ClearEvent("E");
                journal.push_back("filler done");
            });
        tracker->RegisterFiller("E", owner, Exact);
        GeneralZelvanTracker* raw = tracker.get();
        tracker.reset();
        owner.reset();
        ASSERT_EQ(raw->GetRefCount(), 1u) << "only the filler holds the tracker";

        EXPECT_TRUE(raw->TrackEvent("E", {}));
    }
    EXPECT_EQ(withoutReleases(journal), (Journal{"filler done", "tracker destroyed"}));
    EXPECT_EQ(source->GetRefCount(), 1u);
}

TEST(TrackerMisuse, ATrackerOnTheStackIsNeitherCountedNorDestroyedByItsCalls)
{
    Journal journal;
    auto source = makeSource(journal);
    EXPECT_CALL(*source, TrackEvent("E", _)).WillOnce(Return(true));
    EXPECT_CALL(*source, IsInitialized()).WillOnce(Return(true));
    {
        ObservedTracker tracker(journal);
        tracker.SetSource(source);
        tracker.RegisterFiller("E", std::make_shared<FunctionFiller>([&](ParamMap&) {
                                   EXPECT_EQ(tracker.GetRefCount(), 0u);
                               }),
                               Exact);
        EXPECT_TRUE(tracker.TrackEvent("E", {}));
        EXPECT_TRUE(tracker.IsInitialized());
        EXPECT_EQ(tracker.GetRefCount(), 0u);
        EXPECT_EQ(withoutReleases(journal), Journal{});
    }
    EXPECT_EQ(withoutReleases(journal), Journal{"tracker destroyed"});
}

TEST_P(EveryWrapper, ATrackerIsRefusedAsItsOwnSource)
{
    Journal journal;
    auto source = makeSource(journal);
    EXPECT_CALL(*source, TrackEvent("E", _)).WillOnce(Return(true));
    {
        boost::intrusive_ptr<IApplicationTrackerWrapper> tracker(GetParam().make(journal));
        tracker->SetSource(source);

        tracker->SetSource(tracker);

        EXPECT_EQ(tracker->GetRefCount(), 1u) << "no reference on itself";
        EXPECT_EQ(source->GetRefCount(), 2u) << "the source is still set";
        EXPECT_TRUE(tracker->TrackEvent("E", {}));
    }
    EXPECT_EQ(withoutReleases(journal), Journal{"tracker destroyed"});
    EXPECT_EQ(source->GetRefCount(), 1u);
}

TEST_P(EveryWrapper, ARingOfTrackersIsRefusedWhereItWouldClose)
{
    Journal journal;
    auto source = makeSource(journal);
    EXPECT_CALL(*source, TrackEvent("E", _)).WillOnce(Return(true));
    {
        boost::intrusive_ptr<IApplicationTrackerWrapper> a(GetParam().make(journal));
        boost::intrusive_ptr<IApplicationTrackerWrapper> b(GetParam().make(journal));
        boost::intrusive_ptr<IApplicationTrackerWrapper> c(GetParam().make(journal));
        a->SetSource(b);
        b->SetSource(c);
        c->SetSource(source);

        c->SetSource(a); // would close a -> b -> c -> a
        b->SetSource(a); // would close a -> b -> a

        EXPECT_EQ(a->GetRefCount(), 1u);
        EXPECT_TRUE(a->TrackEvent("E", {})) << "the chain still ends at the source";
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tracker destroyed"), 3);
    EXPECT_EQ(source->GetRefCount(), 1u);
}

// A tracker of the host's that passes every call on to another tracker.
class ForwardingHostTracker : public testing::NiceMock<MockSource> {
public:
    explicit ForwardingHostTracker(Journal& journal)
        : testing::NiceMock<MockSource>(journal)
    {
        ON_CALL(*this, Initialize).WillByDefault([this](auto&&... args) {
            ++calls;
            return next->Initialize(args...);
        });
        ON_CALL(*this, Deinitialize).WillByDefault([this] {
            ++calls;
            return next->Deinitialize();
        });
        ON_CALL(*this, IsInitialized).WillByDefault([this] {
            ++calls;
            return next->IsInitialized();
        });
        ON_CALL(*this, TrackEvent).WillByDefault([this](auto&&... args) {
            ++calls;
            return next->TrackEvent(args...);
        });
        ON_CALL(*this, TrackException).WillByDefault([this](auto&&... args) {
            ++calls;
            return next->TrackException(args...);
        });
        ON_CALL(*this, AddParametersForAllTrackEvent).WillByDefault([this](const ParamMap& p) {
            ++calls;
            next->AddParametersForAllTrackEvent(p);
        });
    }

    boost::intrusive_ptr<IApplicationTracker> next;
    int calls = 0;
};

TEST_P(EveryCall, ARingThroughTheHostsTrackersEndsAtTheNestingLimit)
{
    Journal journal;
    boost::intrusive_ptr<IApplicationTrackerWrapper> tracker(wrapper().make(journal));
    boost::intrusive_ptr<ForwardingHostTracker> host(new ForwardingHostTracker(journal));
    host->next = tracker;
    tracker->SetSource(host);

    const bool answer = call(*tracker);

    EXPECT_EQ(host->calls, 64) << "one host call for each level the tracker entered";
    if (callName() != "AddParametersForAllTrackEvent") {
        EXPECT_FALSE(answer);
    }
    // Nothing is left nested: the same call goes as deep again.
    host->calls = 0;
    call(*tracker);
    EXPECT_EQ(host->calls, 64);

    tracker->SetSource(nullptr); // breaks the ring
    host.reset();
    tracker.reset();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "source destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tracker destroyed"), 1);
}

// The tracker and the filter count one nesting: a ring through both and a
// host's tracker ends when the two together have entered 64 levels.
TEST(TrackerMisuse, ARingThroughTheFilterEndsAtTheSharedNestingLimit)
{
    Journal journal;
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new ObservedTracker(journal));
    boost::intrusive_ptr<ConsentFilter> filter(new ObservedFilter(journal));
    boost::intrusive_ptr<ForwardingHostTracker> host(new ForwardingHostTracker(journal));
    tracker->SetSource(filter);
    filter->SetSource(host);
    host->next = tracker;

    EXPECT_FALSE(tracker->TrackEvent("E", {}));
    EXPECT_EQ(host->calls, 32);

    filter->SetSource(nullptr); // breaks the ring
    host.reset();
    filter.reset();
    tracker.reset();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tracker destroyed"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "source destroyed"), 1);
}

} // namespace
