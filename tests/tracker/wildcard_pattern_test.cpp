// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The library's own wildcard matcher against QRegExp's and against the
// reference written from the pattern rules, on generated patterns and names.

#include "QRegExpWildcard.h"
#include "ReferenceWildcard.h"
#include "WildcardPattern_p.h"

#include <zelvan/FillerKeyMatchingMethod.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

using namespace Zelvan::Tracking;

namespace {

// Pieces of UTF-8 text: the pattern characters, ordinary ones, a character
// outside the BMP (two UTF-16 code units), an invalid byte and a NUL.
constexpr std::string_view pieces[] = {"*",    "?",      "[", "]", "^",        "-",
                                       "\\",   "a",      "b", "c", "\xC3\xA9", "\xF0\x9F\x98\x80",
                                       "\xFF", {"\0", 1}};

std::string generated(std::mt19937& random, int longest)
{
    std::uniform_int_distribution<int> length(0, longest);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::string text;
    for (int i = length(random); i > 0; --i)
        text += pieces[piece(random)];
    return text;
}

TEST(WildcardPattern, AgreesWithQRegExpAndTheReferenceOnGeneratedPatterns)
{
    std::mt19937 random(20261224);
    int matched = 0;
    int invalid = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::string pattern = generated(random, 8);
        const std::string name = generated(random, 8);
        const WildcardPattern compiled(pattern);
        const QString qtPattern = QString::fromStdString(pattern);
        const QString qtName = QString::fromStdString(name);
        const bool qregexp = qregexpWildcardMatch(qtPattern, qtName);
        ASSERT_EQ(compiled.matches(qtName), qregexp)
            << "pattern '" << pattern << "' on name '" << name << "'";
        ASSERT_EQ(referenceWildcardMatch(qtPattern, qtName), qregexp)
            << "pattern '" << pattern << "' on name '" << name << "'";
        ASSERT_EQ(compiled.isValid(), qregexpWildcardValid(qtPattern)) << pattern;
        matched += qregexp;
        invalid += !compiled.isValid();
    }
    // The generated cases hold matches, misses and invalid patterns alike.
    EXPECT_GT(matched, 1000);
    EXPECT_GT(invalid, 10000);
}

// Names that a pattern matches because of its shape, generated from it: every
// star stands for a run, every "?" and set for a character of its own.
TEST(WildcardPattern, MatchesNamesMadeFromItsOwnShape)
{
    const std::pair<const char*, const char*> cases[] = {
        {"APP_*", "APP_EXIT"},    {"*_START", "APP_FIRST_START"},
        {"A*B*C", "AxxBxxBxxC"},  {"[A-Z][a-z]?", "Abc"},
        {"[^0-9]*[0-9]", "x1y2"}, {"*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaab"},
        {"\\*", "\\whatever"},    {"[]-]", "-"},
    };
    for (const auto& [pattern, name] : cases) {
        EXPECT_TRUE(WildcardPattern(pattern).matches(QString::fromUtf8(name))) << pattern;
        EXPECT_EQ(qregexpWildcardMatch(QString::fromUtf8(pattern), QString::fromUtf8(name)), true)
            << pattern;
    }
}

// A run of stars costs nothing to read or to match, however long it is.
TEST(WildcardPattern, ARunOfStarsMatchesEverything)
{
    const WildcardPattern stars(std::string(4000, '*'));
    EXPECT_TRUE(stars.isValid());
    EXPECT_TRUE(stars.matches(u""));
    EXPECT_TRUE(stars.matches(QString(4000, QLatin1Char('x'))));
    const WildcardPattern starsThenB(std::string(4000, '*') + "b");
    EXPECT_FALSE(starsThenB.matches(QString(4000, QLatin1Char('a'))));
    EXPECT_TRUE(starsThenB.matches(QString(4000, QLatin1Char('a')) + QLatin1Char('b')));
    EXPECT_TRUE(isValidWildcardPattern(std::string(4000, '*')));
}

} // namespace
