// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "MockSource.h"
#include "ObservedTracker.h"
#include "TestFillers.h"

#include <zelvan/GeneralZelvanTracker.h>

#include <gtest/gtest.h>

#include <set>
#include <type_traits>

using namespace Zelvan::Tracking;
using testing::_;
using testing::Ref;
using testing::Return;
using testing::StrictMock;

namespace {

class TrackerTest : public testing::Test {
protected:
    Journal journal;
    boost::intrusive_ptr<GeneralZelvanTracker> tracker{new GeneralZelvanTracker};
};

static_assert(!std::is_copy_constructible_v<GeneralZelvanTracker>);
static_assert(!std::is_move_constructible_v<GeneralZelvanTracker>);
static_assert(!std::is_copy_assignable_v<GeneralZelvanTracker>);
static_assert(!std::is_move_assignable_v<GeneralZelvanTracker>);
static_assert(std::has_virtual_destructor_v<GeneralZelvanTracker>);
static_assert(std::is_base_of_v<IApplicationTrackerWrapper, GeneralZelvanTracker>);
static_assert(std::is_base_of_v<Zelvan::IRefCountable, IApplicationTracker>);
static_assert(!std::is_destructible_v<IApplicationTracker>, "destroyed only through Release");
static_assert(!std::is_destructible_v<IApplicationTrackerWrapper>);
static_assert(!std::is_destructible_v<Zelvan::IRefCountable>);
static_assert(sizeof(std::underlying_type_t<FillerKeyMatchingMethod>) == sizeof(int));
static_assert(Exact == 0 && Wildcard == 1);

TEST(TrackerLifetime, CountsReferencesAndDestroysItselfOnTheLastRelease)
{
    Journal journal;
    auto* tracker = new ObservedTracker(journal);
    EXPECT_EQ(tracker->GetRefCount(), 0u);
    EXPECT_EQ(tracker->AddRef(), 1u);
    EXPECT_EQ(tracker->AddRef(), 2u);
    EXPECT_EQ(tracker->GetRefCount(), 2u);
    EXPECT_EQ(tracker->Release(), 1u);
    EXPECT_TRUE(journal.empty()) << "a tracker with references left lives on";
    EXPECT_EQ(tracker->AddRef(), 2u);
    EXPECT_EQ(tracker->Release(), 1u);
    EXPECT_EQ(tracker->Release(), 0u);
    EXPECT_EQ(journal, Journal{"tracker destroyed"});
}

TEST(TrackerLifetime, IntrusivePtrHoldsATrackerThroughItsInterfaces)
{
    Journal journal;
    boost::intrusive_ptr<IApplicationTracker> asTracker(new ObservedTracker(journal));
    {
        boost::intrusive_ptr<Zelvan::IRefCountable> asCountable(asTracker.get());
        EXPECT_EQ(asTracker->GetRefCount(), 2u);
    }
    EXPECT_EQ(asTracker->GetRefCount(), 1u);
    asTracker.reset();
    EXPECT_EQ(journal, Journal{"tracker destroyed"});
}

TEST(TrackerLifetime, DestructionDropsTheFillersThenOneReferenceOnTheSourceAndCallsNothingElse)
{
    Journal journal;
    auto source = makeSource<StrictMock<MockSource>>(journal);
    {
        boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
        tracker->SetSource(source);
        tracker->RegisterFiller("A", std::make_shared<RecordingFiller>(journal, "a"), Exact);
        tracker->RegisterFiller("B", std::make_shared<RecordingFiller>(journal, "b"), Wildcard);
        EXPECT_EQ(source->GetRefCount(), 2u);
        journal.clear();
    }
    // Both records go, in no order that matters, before the source's reference.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(std::set<std::string>(journal.begin(), journal.begin() + 2),
              (std::set<std::string>{"~a", "~b"}));
    EXPECT_EQ(journal[2], "source released 1");
    EXPECT_EQ(source->GetRefCount(), 1u);
}

TEST(TrackerLifetime, ATrackerThatNeverHadASourceReleasesNothing)
{
    Journal journal;
    {
        ObservedTracker tracker(journal);
    }
    EXPECT_EQ(journal, Journal{"tracker destroyed"});
}

TEST_F(TrackerTest, SettingTheCurrentSourceAgainNeverLetsItsCountReachZero)
{
    MockSource* raw = new testing::NiceMock<MockSource>(journal);
    tracker->SetSource(boost::intrusive_ptr<IApplicationTracker>(raw));
    ASSERT_EQ(raw->GetRefCount(), 1u) << "the tracker holds the only reference";
    journal.clear();

    tracker->SetSource(boost::intrusive_ptr<IApplicationTracker>(raw));

    // The argument's reference became the tracker's; only the tracker's old
    // one is let go, and the count never fell below one.
    EXPECT_EQ(raw->GetRefCount(), 1u);
    EXPECT_EQ(journal, (Journal{"source released 1"}));
}

TEST_F(TrackerTest, ReplacingTheSourceMovesTheTrackersReference)
{
    auto x = makeSource(journal);
    auto y = makeSource(journal);
    tracker->SetSource(x);
    EXPECT_EQ(x->GetRefCount(), 2u);

    tracker->SetSource(y);

    EXPECT_EQ(x->GetRefCount(), 1u);
    EXPECT_EQ(y->GetRefCount(), 2u);
}

TEST_F(TrackerTest, AnEmptySourceDropsTheOldOneAndANewSourceMakesTheTrackerUsableAgain)
{
    auto x = makeSource(journal);
    tracker->SetSource(x);
    tracker->SetSource(nullptr);
    EXPECT_EQ(x->GetRefCount(), 1u);
    EXPECT_FALSE(tracker->TrackEvent("E", {}));

    auto y = makeSource(journal);
    EXPECT_CALL(*y, TrackEvent("E", _)).WillOnce(Return(true));
    tracker->SetSource(y);
    EXPECT_TRUE(tracker->TrackEvent("E", {}));
}

TEST_F(TrackerTest, WithoutASourceEveryCallAnswersFalseAndRunsNoFiller)
{
    tracker->RegisterFiller("*", std::make_shared<RecordingFiller>(journal, "a"), Wildcard);
    const Zelvan::Core::Version version(1, 2);
    EXPECT_FALSE(tracker->Initialize("app", version, "id", "session", nullptr));
    EXPECT_FALSE(tracker->Deinitialize());
    EXPECT_FALSE(tracker->IsInitialized());
    EXPECT_FALSE(tracker->TrackEvent("E", {{"k", "v"}}));
    EXPECT_FALSE(tracker->TrackException("E", "message", "details"));
    tracker->AddParametersForAllTrackEvent({{"k", "v"}});
    EXPECT_TRUE(journal.empty());
}

// Each forwarded call returns the source's own answer, true or false.
class ForwardingTest : public TrackerTest, public testing::WithParamInterface<bool> {};

TEST_P(ForwardingTest, ForwardsTheCallersOwnArgumentsAndReturnsTheSourcesAnswer)
{
    const bool answer = GetParam();
    auto source = makeSource<StrictMock<MockSource>>(journal);
    tracker->SetSource(source);

    const std::string name = "app", installation = "install", session = "session";
    const Zelvan::Core::Version version(3, 1, 4, 15);
    const auto logger = std::shared_ptr<Zelvan::App::ILoggerFactory>();
    EXPECT_CALL(*source,
                Initialize(Ref(name), Ref(version), Ref(installation), Ref(session), Ref(logger)))
        .WillOnce(Return(answer));
    EXPECT_EQ(tracker->Initialize(name, version, installation, session, logger), answer);

    EXPECT_CALL(*source, Deinitialize()).WillOnce(Return(answer));
    EXPECT_EQ(tracker->Deinitialize(), answer);

    EXPECT_CALL(*source, IsInitialized()).WillOnce(Return(answer));
    EXPECT_EQ(tracker->IsInitialized(), answer);

    const std::string event = "E", message = "m", details = "d";
    EXPECT_CALL(*source, TrackException(Ref(event), Ref(message), Ref(details)))
        .WillOnce(Return(answer));
    EXPECT_EQ(tracker->TrackException(event, message, details), answer);

    EXPECT_CALL(*source, TrackEvent(Ref(event), _)).WillOnce(Return(answer));
    EXPECT_EQ(tracker->TrackEvent(event, {}), answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, ForwardingTest, testing::Bool());

TEST_F(TrackerTest, ParametersForAllEventsReachTheSourceAsTheVeryMapWithoutFillers)
{
    auto source = makeSource<StrictMock<MockSource>>(journal);
    tracker->SetSource(source);
    tracker->RegisterFiller("*", std::make_shared<RecordingFiller>(journal, "a"), Wildcard);
    const ParamMap params{{"k", "v"}};
    EXPECT_CALL(*source, AddParametersForAllTrackEvent(Ref(params)));
    journal.clear();

    tracker->AddParametersForAllTrackEvent(params);

    EXPECT_TRUE(withoutReleases(journal).empty()) << "no filler runs";
}

TEST_F(TrackerTest, InitialisationIsTheCurrentSourcesState)
{
    auto first = makeSource<StrictMock<MockSource>>(journal);
    auto second = makeSource<StrictMock<MockSource>>(journal);
    bool initialised = false;
    EXPECT_CALL(*first, Initialize).Times(2).WillRepeatedly(testing::InvokeWithoutArgs([&] {
        return initialised = true;
    }));
    EXPECT_CALL(*first, IsInitialized).WillRepeatedly(testing::InvokeWithoutArgs([&] {
        return initialised;
    }));
    EXPECT_CALL(*first, Deinitialize).WillOnce(testing::InvokeWithoutArgs([&] {
        return !(initialised = false);
    }));
    EXPECT_CALL(*second, IsInitialized).WillOnce(Return(false));

    tracker->SetSource(first);
    EXPECT_FALSE(tracker->IsInitialized());
    EXPECT_TRUE(tracker->Initialize("app", {}, "id", "s", nullptr));
    EXPECT_TRUE(tracker->IsInitialized());
    EXPECT_TRUE(tracker->Deinitialize());
    EXPECT_FALSE(tracker->IsInitialized());
    EXPECT_TRUE(tracker->Initialize("app", {}, "id", "s", nullptr));

    // The new source is not initialised by the tracker; its own answer counts.
    tracker->SetSource(second);
    EXPECT_FALSE(tracker->IsInitialized());
}

TEST_F(TrackerTest, WhatTheSourceThrowsPassesThroughAndChangesNothing)
{
    auto source = makeSource<StrictMock<MockSource>>(journal);
    tracker->SetSource(source);
    EXPECT_CALL(*source, Initialize).WillOnce(testing::Throw(std::runtime_error("init")));
    EXPECT_CALL(*source, TrackException).WillOnce(testing::Throw(std::runtime_error("exc")));
    EXPECT_CALL(*source, IsInitialized).WillOnce(Return(true));

    EXPECT_THROW(tracker->Initialize("app", {}, "id", "s", nullptr), std::runtime_error);
    EXPECT_THROW(tracker->TrackException("a", "b", "c"), std::runtime_error);
    EXPECT_EQ(source->GetRefCount(), 2u);
    EXPECT_EQ(tracker->GetRefCount(), 1u);
    EXPECT_TRUE(tracker->IsInitialized()) << "the same source is still set";
}

TEST(TrackerConstants, EachConstantEqualsItsName)
{
    const std::pair<const std::string&, const char*> constants[] = {
        {GeneralZelvanTracker::APP_EVERY_START, "APP_EVERY_START"},
        {GeneralZelvanTracker::APP_EXIT, "APP_EXIT"},
        {GeneralZelvanTracker::APP_FAILED, "APP_FAILED"},
        {GeneralZelvanTracker::APP_FIRST_START, "APP_FIRST_START"},
        {GeneralZelvanTracker::APP_FIRST_START_AFTER_MINOR_UPDATE,
         "APP_FIRST_START_AFTER_MINOR_UPDATE"},
        {GeneralZelvanTracker::APP_RESTARTED, "APP_RESTARTED"},
        {GeneralZelvanTracker::SID, "SID"},
    };
    for (const auto& [constant, name] : constants)
        EXPECT_EQ(constant, name);
    EXPECT_EQ(GeneralZelvanTracker::APP_FIRST_START_AFTER_MINOR_UPDATE.size(), 34u);
}

} // namespace
