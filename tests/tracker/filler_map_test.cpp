// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The registry itself, checked against its own invariants after every step:
// runs of keys longer than a chunk and than two, in order, in reverse and
// shuffled, under one key and under neighbouring keys, of both methods, runs
// of Wildcard keys that cut chunks often enough to have them laid out anew,
// and removals that empty chunks; the records that run for a name are those a
// plain list of registrations gives, the latest first.

#include "FillerMap_p.h"

#include <zelvan/IDataFiller.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Zelvan::Tracking;

namespace {

class NamedFiller : public IDataFiller {
public:
    explicit NamedFiller(int id)
        : id(id)
    {
    }
    void appendParams(ParamMap&) override {}
    const int id;
};

struct Layout {
    const char* name;
    int count;
    const char* order; // "in order", "reverse", "shuffled"
    bool oneKey;
    int wildcardEvery; // every so many records a Wildcard one (a literal pattern); 0: none
};

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.name;
}

std::string keyOf(const Layout& layout, int n)
{
    if (layout.oneKey)
        return "APP_EVERY_START";
    char key[32];
    std::snprintf(key, sizeof key, "EVENT_%05d", n);
    return key;
}

// The records that run for name, by the fillers' ids.
std::vector<int> runFor(const FillerMap& map, const std::string& name)
{
    std::vector<int> ids;
    map.forEachMatch(name, [&](IDataFiller& filler) {
        ids.push_back(static_cast<const NamedFiller&>(filler).id);
    });
    return ids;
}

class FillerMapLayout : public testing::TestWithParam<Layout> {};

TEST_P(FillerMapLayout, HoldsItsInvariantsAndItsOrderAtEveryStep)
{
    const Layout& layout = GetParam();
    std::vector<int> numbers(static_cast<std::size_t>(layout.count));
    for (int n = 0; n < layout.count; ++n)
        numbers[static_cast<std::size_t>(n)] = n;
    if (std::string(layout.order) == "reverse")
        std::reverse(numbers.begin(), numbers.end());
    else if (std::string(layout.order) == "shuffled")
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(20270103));

    FillerMap map;
    // The plain model: the ids registered under each key, the latest last.
    std::map<std::string, std::vector<int>> model;
    std::string why;
    int id = 0;
    for (const int n : numbers) {
        const std::string key = keyOf(layout, n);
        const FillerKeyMatchingMethod method =
            layout.wildcardEvery && (id + 1) % layout.wildcardEvery == 0 ? Wildcard : Exact;
        map.insert(key, std::make_shared<NamedFiller>(id), method);
        model[key].push_back(id++);
        ASSERT_TRUE(map.verify(&why)) << why << " after registration " << id;
    }
    EXPECT_EQ(map.size(), static_cast<std::size_t>(layout.count));
    const auto expected = [&](const std::string& key) {
        std::vector<int> ids = model[key];
        std::reverse(ids.begin(), ids.end());
        return ids;
    };
    for (const auto& [key, ids] : model)
        ASSERT_EQ(runFor(map, key), expected(key)) << key;

    // Removals in key order: runs of them empty whole chunks.
    std::size_t left = static_cast<std::size_t>(layout.count);
    int removed = 0;
    for (auto entry = model.begin(); entry != model.end() && removed < 2 * layout.count / 3;) {
        map.remove(entry->first);
        left -= entry->second.size();
        removed += static_cast<int>(entry->second.size());
        ASSERT_TRUE(map.verify(&why)) << why << " after removing " << entry->first;
        EXPECT_EQ(map.size(), left);
        EXPECT_TRUE(runFor(map, entry->first).empty()) << entry->first;
        entry = model.erase(entry);
    }
    for (const auto& [key, ids] : model)
        ASSERT_EQ(runFor(map, key), expected(key)) << key;
    // And a copy is left as it was by changes to the original.
    const FillerMap copy = map;
    if (!model.empty())
        map.remove(model.begin()->first);
    map.insert("EVENT_AFTER_THE_COPY", std::make_shared<NamedFiller>(-1), Exact);
    // Wildcard keys in reverse cut the chunk at the front again and again,
    // until the chunks are laid out anew: the copy keeps its own.
    for (int n = layout.count; n > 0; --n) {
        char key[32];
        std::snprintf(key, sizeof key, "EVENT_AFTER_%05d", n);
        map.insert(key, std::make_shared<NamedFiller>(-1), Wildcard);
    }
    ASSERT_TRUE(map.verify(&why)) << why;
    ASSERT_TRUE(copy.verify(&why)) << why;
    EXPECT_EQ(copy.size(), left);
    for (const auto& [key, ids] : model)
        EXPECT_EQ(runFor(copy, key), expected(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FillerMapLayout,
    testing::Values(Layout{"129_in_order", 129, "in order", false, 0},
                    Layout{"257_in_order", 257, "in order", false, 0},
                    Layout{"300_reverse", 300, "reverse", false, 0},
                    Layout{"300_shuffled", 300, "shuffled", false, 0},
                    Layout{"300_shuffled_both_methods", 300, "shuffled", false, 2},
                    Layout{"257_in_order_both_methods", 257, "in order", false, 2},
                    Layout{"300_under_one_key", 300, "in order", true, 0},
                    Layout{"300_under_one_key_both_methods", 300, "in order", true, 2},
                    Layout{"3000_shuffled_wildcard", 3000, "shuffled", false, 1},
                    Layout{"3000_reverse_wildcard", 3000, "reverse", false, 1},
                    Layout{"3000_under_one_key_wildcard", 3000, "in order", true, 1}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace
