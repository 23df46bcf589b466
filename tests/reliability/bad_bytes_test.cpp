// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// Names, keys and values that are not valid UTF-8, hold NUL bytes or are very
// long go through unchanged; wildcards match what Qt decodes them to.

#include "MockSource.h"
#include "TestFillers.h"

#include <zelvan/GeneralZelvanTracker.h>

#include <gtest/gtest.h>

using namespace Zelvan::Tracking;

namespace {

using namespace std::string_literals;

class BadBytesTest : public testing::Test {
protected:
    BadBytesTest()
    {
        ON_CALL(*source, TrackEvent)
            .WillByDefault([this](const std::string& name, const ParamMap& params) {
                receivedName = name;
                received = params;
                return true;
            });
        tracker->SetSource(source);
    }

    bool matches(const std::string& pattern, const std::string& name)
    {
        Journal journal;
        boost::intrusive_ptr<GeneralZelvanTracker> own(new GeneralZelvanTracker);
        own->SetSource(source);
        own->RegisterFiller(pattern, std::make_shared<RecordingFiller>(journal, "f"), Wildcard);
        own->TrackEvent(name, {});
        return received.count("ran") == 1;
    }

    Journal journal;
    boost::intrusive_ptr<testing::NiceMock<MockSource>> source = makeSource(journal);
    boost::intrusive_ptr<GeneralZelvanTracker> tracker{new GeneralZelvanTracker};
    std::string receivedName;
    ParamMap received;
};

TEST_F(BadBytesTest, TheSourceReceivesTheCallersBytesUnchanged)
{
    const std::string name = "EV\xFF\xFE\0NT"s;
    const ParamMap params{{"\xC3\x28key"s, "\xE2\x28\xA1 value"s},
                          {"nul\0key"s, "nul\0value\0"s},
                          {std::string(100000, 'k'), std::string(1000000, '\x80')},
                          {"", ""}};
    tracker->RegisterFiller("*", std::make_shared<RecordingFiller>(journal, "star"), Wildcard);
    tracker->RegisterFiller(name, std::make_shared<RecordingFiller>(journal, "exact"), Exact);

    EXPECT_TRUE(tracker->TrackEvent(name, params));

    EXPECT_EQ(receivedName, name);
    ParamMap expected = params;
    expected["ran"] = "star,exact";
    EXPECT_EQ(received, expected);
}

TEST_F(BadBytesTest, AnExactKeyWithANulByteMatchesOnlyTheSameBytes)
{
    tracker->RegisterFiller("A\0B"s, std::make_shared<RecordingFiller>(journal, "f"), Exact);
    tracker->TrackEvent("A", {});
    EXPECT_EQ(received.count("ran"), 0u);
    tracker->TrackEvent("A\0B"s, {});
    EXPECT_EQ(received.count("ran"), 1u);
}

TEST_F(BadBytesTest, WildcardsMatchWhatQtDecodesTheBytesTo)
{
    // A byte that is not UTF-8 decodes to one replacement character, U+FFFD.
    EXPECT_TRUE(matches("?", "\xFF"));
    EXPECT_FALSE(matches("??", "\xFF"));
    EXPECT_TRUE(matches("a?(b", "a\xC3(b")) << "a lead byte without its follower";
    EXPECT_TRUE(matches("\xFF", "\xFE")) << "both decode to U+FFFD";
    EXPECT_TRUE(matches("A?B", "A\0B"s)) << "a NUL byte is one character";
    EXPECT_FALSE(matches("AB", "A\0B"s));
    EXPECT_TRUE(matches("A*", "A" + std::string(100000, 'x')));
    EXPECT_TRUE(matches(std::string(5000, '?'), std::string(5000, '\x80')));
}

} // namespace
