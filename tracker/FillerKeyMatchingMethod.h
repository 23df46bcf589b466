// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_FILLERKEYMATCHINGMETHOD_H
#define ZELVAN_FILLERKEYMATCHINGMETHOD_H

#include "ZelvanTrackingExport.h"

#include <string>

namespace Zelvan::Tracking {

// How a filler's registration key is matched against an event name.
enum FillerKeyMatchingMethod : int {
    // The key equals the event name, byte for byte.
    Exact = 0,
    // The key is a wildcard pattern ("*", "?", "[...]") matched against the
    // whole name, case-sensitively. A backslash is an ordinary character.
    Wildcard = 1,
};

// Whether a Wildcard key can ever match: false for a pattern that Qt's
// wildcards find invalid, such as one with an unmatched "[" or "]". Such a key
// is registered like any other and never runs its filler.
ZELVANTRACKING_EXPORT bool isValidWildcardPattern(const std::string& pattern);

} // namespace Zelvan::Tracking

#endif
