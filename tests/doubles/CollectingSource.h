// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_COLLECTINGSOURCE_H
#define ZELVAN_TESTS_COLLECTINGSOURCE_H

#include "StubSource.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A source that keeps every event it receives; safe to call from several threads.
class CollectingSource : public StubSource {
public:
    bool TrackEvent(const std::string& name, const Zelvan::Tracking::ParamMap& params) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        received.emplace_back(name, params);
        return true;
    }

    std::mutex mutex;
    std::vector<std::pair<std::string, Zelvan::Tracking::ParamMap>> received;
};

#endif
