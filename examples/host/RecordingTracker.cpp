// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "RecordingTracker.h"

RecordingTracker::RecordingTracker(Listener listener)
    : m_listener(std::move(listener))
{
}

RecordingTracker::~RecordingTracker() = default;

bool RecordingTracker::Initialize(const std::string&, const Zelvan::Core::Version&,
                                  const std::string&, const std::string&,
                                  const std::shared_ptr<Zelvan::App::ILoggerFactory>&)
{
    return m_initialized = true;
}

bool RecordingTracker::Deinitialize()
{
    m_initialized = false;
    return true;
}

bool RecordingTracker::IsInitialized() const
{
    return m_initialized;
}

bool RecordingTracker::TrackEvent(const std::string& name, const Zelvan::Tracking::ParamMap& params)
{
    m_listener(name, params);
    return m_initialized;
}

bool RecordingTracker::TrackException(const std::string&, const std::string&, const std::string&)
{
    return m_initialized;
}

void RecordingTracker::AddParametersForAllTrackEvent(const Zelvan::Tracking::ParamMap&) {}
