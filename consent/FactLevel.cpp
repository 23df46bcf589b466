// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#include "FactLevel.h"

#include "WorkStationFeaturesFiller.h"

#include <algorithm>
#include <iterator>

namespace Zelvan::Tracking {

namespace {

// Sorts the machine facts into two levels through one fixed table, and turns levels into text keys
// and back. factLevelOf searches the table by key, and factsUpTo asks it about each described fact
// to collect those that a level takes in.
struct Level {
    const char* factKey;
    FactLevel level;
};

// Every fact of describedFacts(), in its order.
constexpr Level levels[] = {
    {"APP_BITS", FactLevel::BasicSystem},
    {"GPU_MODEL", FactLevel::DetailedSystem},
    {"MEMORY_PHYSICAL_GB", FactLevel::DetailedSystem},
    {"MEMORY_VIRTUAL_GB", FactLevel::DetailedSystem},
    {"MONITORS_COUNT", FactLevel::DetailedSystem},
    {"MONITOR_LOGICAL_DPI", FactLevel::DetailedSystem},
    {"MONITOR_PHYSICAL_DPI", FactLevel::DetailedSystem},
    {"MONITOR_WIDTH_HEIGHT", FactLevel::DetailedSystem},
    {"OS_BITS", FactLevel::BasicSystem},
    {"OS_EDITION", FactLevel::DetailedSystem},
    {"OS_NAME", FactLevel::BasicSystem},
    {"OS_VERSION", FactLevel::BasicSystem},
    {"PROCESSOR_BITS", FactLevel::BasicSystem},
    {"PROCESSOR_NAME", FactLevel::DetailedSystem},
};

} // namespace

std::string factLevelKey(FactLevel level)
{
    return level == FactLevel::BasicSystem ? "basic-system" : "detailed-system";
}

std::optional<FactLevel> factLevelFromKey(const std::string& key)
{
    // Comparing with factLevelKey's own output keeps both directions in step; a new level must be
    // added to this list too.
    for (const FactLevel level : {FactLevel::BasicSystem, FactLevel::DetailedSystem}) {
        if (key == factLevelKey(level))
            return level;
    }
    return std::nullopt;
}

std::optional<FactLevel> factLevelOf(const std::string& factKey)
{
    const auto found = std::find_if(std::begin(levels), std::end(levels),
                                    [&](const Level& l) { return factKey == l.factKey; });
    return found == std::end(levels) ? std::nullopt : std::optional<FactLevel>(found->level);
}

std::vector<std::string> factsUpTo(FactLevel level)
{
    std::vector<std::string> keys;
    for (const auto& fact : Fillers::WorkStationFeaturesFiller::describedFacts()) {
        const std::optional<FactLevel> own = factLevelOf(fact.key);
        // The comparison rests on the order in which FactLevel declares its values, BasicSystem
        // before DetailedSystem. BasicSystem gives APP_BITS, OS_BITS, OS_NAME, OS_VERSION and
        // PROCESSOR_BITS; a fact missing from the table is left out at both levels, so allowUpTo
        // refuses it.
        if (own && *own <= level)
            keys.emplace_back(fact.key);
    }
    return keys;
}

} // namespace Zelvan::Tracking
