// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_JOURNAL_H
#define ZELVAN_TESTS_JOURNAL_H

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// What test doubles did, in order: "ran a", "~a", "source released 0".
using Journal = std::vector<std::string>;

// The journal without the source's reference counting, which every call on
// the source does.
inline Journal withoutReleases(const Journal& journal)
{
    Journal kept;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(kept),
                 [](const std::string& entry) { return entry.rfind("source released", 0) != 0; });
    return kept;
}

#endif
