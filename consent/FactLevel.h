// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#ifndef ZELVAN_FACTLEVEL_H
#define ZELVAN_FACTLEVEL_H

#include "ZelvanTrackingExport.h"

#include <optional>
#include <string>
#include <vector>

namespace Zelvan::Tracking {

// How much a machine fact tells about the machine. Basic facts (the
// bitnesses, the operating system's name and version) are shared by many
// machines; detailed ones (edition, processor, graphics adapter, memory,
// monitors) together help to tell one machine from another.
enum class FactLevel { BasicSystem, DetailedSystem };

// A level's stable key, for settings and privacy notices: "basic-system" or
// "detailed-system".
ZELVANTRACKING_EXPORT std::string factLevelKey(FactLevel level);
// The level of a key that factLevelKey gives; none for any other text.
ZELVANTRACKING_EXPORT std::optional<FactLevel> factLevelFromKey(const std::string& key);
// The level of one of WorkStationFeaturesFiller::describedFacts()' keys; none
// for any other key.
ZELVANTRACKING_EXPORT std::optional<FactLevel> factLevelOf(const std::string& factKey);
// The keys of the facts of level or of a lower one, in the order of
// describedFacts().
ZELVANTRACKING_EXPORT std::vector<std::string> factsUpTo(FactLevel level);

} // namespace Zelvan::Tracking

#endif
