// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_STUBSOURCE_H
#define ZELVAN_TESTS_STUBSOURCE_H

#include <zelvan/IApplicationTracker.h>
#include <zelvan/RefCounted.h>

// A source tracker that counts its references and answers true to every
// call; tests and benchmarks give it the TrackEvent they need.
class StubSource : public Zelvan::RefCounted<Zelvan::Tracking::IApplicationTracker> {
public:
    bool Initialize(const std::string&, const Zelvan::Core::Version&, const std::string&,
                    const std::string&,
                    const std::shared_ptr<Zelvan::App::ILoggerFactory>&) override
    {
        return true;
    }
    bool Deinitialize() override { return true; }
    bool IsInitialized() const override { return true; }
    bool TrackEvent(const std::string&, const Zelvan::Tracking::ParamMap&) override { return true; }
    bool TrackException(const std::string&, const std::string&, const std::string&) override
    {
        return true;
    }
    void AddParametersForAllTrackEvent(const Zelvan::Tracking::ParamMap&) override {}

protected:
    ~StubSource() override = default;
};

#endif
