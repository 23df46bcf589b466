// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_EXAMPLE_RECORDINGTRACKER_H
#define ZELVAN_EXAMPLE_RECORDINGTRACKER_H

#include <zelvan/IApplicationTracker.h>
#include <zelvan/RefCounted.h>

#include <functional>

// The host's own tracker, in miniature: it hands every event to a callback
// instead of sending it anywhere.
class RecordingTracker : public Zelvan::RefCounted<Zelvan::Tracking::IApplicationTracker> {
public:
    using Listener = std::function<void(const std::string&, const Zelvan::Tracking::ParamMap&)>;

    explicit RecordingTracker(Listener listener);

    bool Initialize(const std::string&, const Zelvan::Core::Version&, const std::string&,
                    const std::string&,
                    const std::shared_ptr<Zelvan::App::ILoggerFactory>&) override;
    bool Deinitialize() override;
    bool IsInitialized() const override;
    bool TrackEvent(const std::string& name, const Zelvan::Tracking::ParamMap& params) override;
    bool TrackException(const std::string&, const std::string&, const std::string&) override;
    void AddParametersForAllTrackEvent(const Zelvan::Tracking::ParamMap&) override;

protected:
    ~RecordingTracker() override;

private:
    Listener m_listener;
    bool m_initialized = false;
};

#endif
