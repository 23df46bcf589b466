// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "MockSource.h"
#include "TestFillers.h"

#include <zelvan/GeneralZelvanTracker.h>

#include <gtest/gtest.h>

using namespace Zelvan::Tracking;

namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

std::ostream& operator<<(std::ostream& out, const WildcardCase& c)
{
    return out << "pattern '" << c.pattern << "' on '" << c.name << "'";
}

class WildcardTest : public testing::TestWithParam<WildcardCase> {};

// Runs one event through a tracker whose only record is the pattern.
TEST_P(WildcardTest, MatchesTheWholeNameByThePatternRules)
{
    const WildcardCase& c = GetParam();
    Journal journal;
    auto source = makeSource(journal);
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(source);
    tracker->RegisterFiller(c.pattern, std::make_shared<RecordingFiller>(journal, "f"), Wildcard);
    journal.clear();

    tracker->TrackEvent(c.name, {});

    EXPECT_EQ(withoutReleases(journal) == Journal{"ran f"}, c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Star, WildcardTest,
    testing::Values(WildcardCase{"*", "", true}, WildcardCase{"*", "APP_EXIT", true},
                    WildcardCase{"A*B", "AB", true}, WildcardCase{"A*B", "AxyzB", true},
                    WildcardCase{"A*B", "AxyzBc", false}, WildcardCase{"a*b", "a\nb", true},
                    WildcardCase{"APP_*_START", "APP_FIRST_START", true}));

INSTANTIATE_TEST_SUITE_P(
    QuestionMark, WildcardTest,
    testing::Values(WildcardCase{"?", "a", true}, WildcardCase{"?", "", false},
                    WildcardCase{"?", "ab", false},
                    // One character of the decoded name, not one byte.
                    WildcardCase{"?", "\xC3\xA9", true}, WildcardCase{"??", "\xC3\xA9", false},
                    WildcardCase{"\xC3\xA9t\xC3\xA9*", "\xC3\xA9t\xC3\xA9s", true}));

INSTANTIATE_TEST_SUITE_P(
    Sets, WildcardTest,
    testing::Values(WildcardCase{"[abc]", "b", true}, WildcardCase{"[abc]", "d", false},
                    WildcardCase{"[a-c]x", "bx", true}, WildcardCase{"[^a]", "b", true},
                    WildcardCase{"[^a]", "a", false}, WildcardCase{"[]]", "]", true},
                    WildcardCase{"[*?]", "?", true}, WildcardCase{"[*?]", "x", false}));

// A backslash is an ordinary character: it escapes nothing, inside a set or out.
INSTANTIATE_TEST_SUITE_P(
    Backslash, WildcardTest,
    testing::Values(WildcardCase{"a\\b", "a\\b", true}, WildcardCase{"a\\b", "a\\\\b", false},
                    WildcardCase{"a\\*", "a\\xyz", true}, WildcardCase{"a\\*", "a*", false},
                    WildcardCase{"x\\?", "x\\y", true}, WildcardCase{"a\\.b", "a\\.b", true},
                    WildcardCase{"\\[ab]", "\\a", true}, WildcardCase{"a\\", "a\\", true},
                    WildcardCase{"a\\\\*", "a\\\\zz", true}, WildcardCase{"[\\]", "\\", true},
                    WildcardCase{"[\\a]", "a", true}));

INSTANTIATE_TEST_SUITE_P(LiteralsAndCase, WildcardTest,
                         testing::Values(WildcardCase{"a.b", "a.b", true},
                                         WildcardCase{"a.b", "axb", false},
                                         WildcardCase{"a+(b)|{c}$^", "a+(b)|{c}$^", true},
                                         WildcardCase{"abc", "ABC", false},
                                         WildcardCase{"ABC*", "abcd", false},
                                         WildcardCase{"APP_EXIT", "APP_EXIT", true},
                                         WildcardCase{"APP_EXIT", "APP_EXIT_2", false}));

// What QRegExp finds invalid never matches, not even its own text.
INSTANTIATE_TEST_SUITE_P(
    Invalid, WildcardTest,
    testing::Values(WildcardCase{"[abc", "a", false}, WildcardCase{"[abc", "[abc", false},
                    WildcardCase{"a]", "a]", false}, WildcardCase{"a\\[", "a\\[", false},
                    WildcardCase{"a\\]", "a\\]", false}, WildcardCase{"[a\\]b]", "\\", false},
                    // A set left open by a backslash at the end.
                    WildcardCase{"[a\\", "a", false}, WildcardCase{"[a\\", "[a\\", false},
                    WildcardCase{"x[\\", "x\\", false}));

// Patterns whose cost is cut short: runs of stars, patterns longer than the
// name, patterns with no wildcard character. Each answer is QRegExp's.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, WildcardTest,
    testing::Values(WildcardCase{"***", "", true}, WildcardCase{"**A**B**", "AxB", true},
                    WildcardCase{"A**", "BA", false}, WildcardCase{"????", "abc", false},
                    WildcardCase{"???", "abc", true}, WildcardCase{"[ab][cd]", "ac", true},
                    WildcardCase{"[ab][cd]", "a", false}, WildcardCase{"[*]*", "*", true},
                    WildcardCase{"[*]*", "x", false}, WildcardCase{"a*b*c", "abc", true},
                    WildcardCase{"", "", true}, WildcardCase{"", "x", false},
                    WildcardCase{"APP_EXIT_", "APP_EXIT", false},
                    // Longer than the name, and invalid: it still never matches.
                    WildcardCase{"]abcdef", "ab", false}));

// Patterns far longer than any name, each of which once cost QRegExp time
// that grows with the square of its stars or worse: CTest's timeout holds
// this test to a few seconds, whatever the machine.
TEST(WildcardCost, FourThousandStarsEndQuickly)
{
    Journal journal;
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(makeSource(journal));
    std::string starsAndAs;
    for (int i = 0; i < 2000; ++i)
        starsAndAs += "*a";
    tracker->RegisterFiller(std::string(4000, '*'),
                            std::make_shared<RecordingFiller>(journal, "stars"), Wildcard);
    tracker->RegisterFiller(starsAndAs + "b", std::make_shared<RecordingFiller>(journal, "b"),
                            Wildcard);
    tracker->RegisterFiller(starsAndAs, std::make_shared<RecordingFiller>(journal, "as"), Wildcard);
    for (int event = 0; event < 10; ++event) {
        journal.clear();
        tracker->TrackEvent(std::string(3000, 'a'), {});
        EXPECT_EQ(withoutReleases(journal), (Journal{"ran stars", "ran as"}));
        journal.clear();
        tracker->TrackEvent(std::string(20, 'a'), {});
        EXPECT_EQ(withoutReleases(journal), Journal{"ran stars"});
    }
}

TEST(WildcardValidity, APatternIsValidWhenQtCanReadItWithLiteralBackslashes)
{
    const std::pair<const char*, bool> cases[] = {
        {"*", true},   {"", true},    {"[]]", true},   {"\\[ab]", true}, {"a\\b", true},
        {"a[", false}, {"a]", false}, {"a\\]", false}, {"[a-", false},   {"APP_*", true},
    };
    for (const auto& [pattern, valid] : cases)
        EXPECT_EQ(isValidWildcardPattern(pattern), valid) << pattern;
}

} // namespace
