// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_BENCH_BENCHSOURCE_H
#define ZELVAN_BENCH_BENCHSOURCE_H

#include "StubSource.h"

// The cheapest source: looks at the map's size and says yes.
class BenchSource : public StubSource {
public:
    bool TrackEvent(const std::string&, const Zelvan::Tracking::ParamMap& params) override
    {
        received += params.size();
        return true;
    }

    std::size_t received = 0;
};

#endif
