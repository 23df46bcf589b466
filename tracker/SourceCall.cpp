// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#include "SourceCall_p.h"

namespace Zelvan::Tracking {

namespace {

thread_local int nesting = 0;

} // namespace

void releaseSource(IApplicationTracker* source, int uncaughtBefore)
{
    if (std::uncaught_exceptions() <= uncaughtBefore) {
        intrusive_ptr_release(source);
        return;
    }
    try {
        intrusive_ptr_release(source);
    } catch (...) {
    }
}

HeldSource::HeldSource(IApplicationTracker* source)
    : m_source(source)
{
    if (m_source)
        intrusive_ptr_add_ref(m_source);
}

HeldSource::~HeldSource() noexcept(false)
{
    if (m_source)
        releaseSource(m_source, m_uncaught);
}

SourceCall::SourceCall(const Zelvan::IRefCountable& tracker, IApplicationTracker* source)
    : m_source(nesting < maxNesting ? source : nullptr)
    , m_entered(nesting < maxNesting)
    , m_tracker(tracker.GetRefCount() > 0 ? &tracker : nullptr)
{
    if (m_entered)
        ++nesting;
    if (m_tracker)
        m_tracker->AddRef();
}

SourceCall::~SourceCall() noexcept(false)
{
    if (m_entered)
        --nesting;
    if (m_tracker)
        m_tracker->Release();
}

bool initializeThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source,
                       const std::string& applicationName,
                       const Zelvan::Core::Version& applicationVersion,
                       const std::string& installationId, const std::string& sessionId,
                       const std::shared_ptr<Zelvan::App::ILoggerFactory>& loggerFactory)
{
    const SourceCall call(tracker, source);
    return call.source() && call.source()->Initialize(applicationName, applicationVersion,
                                                      installationId, sessionId, loggerFactory);
}

bool deinitializeThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source)
{
    const SourceCall call(tracker, source);
    return call.source() && call.source()->Deinitialize();
}

bool isInitializedThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source)
{
    const SourceCall call(tracker, source);
    return call.source() && call.source()->IsInitialized();
}

bool trackExceptionThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source,
                           const std::string& name, const std::string& message,
                           const std::string& details)
{
    const SourceCall call(tracker, source);
    return call.source() && call.source()->TrackException(name, message, details);
}

void addParametersThrough(const Zelvan::IRefCountable& tracker, IApplicationTracker* source,
                          const ParamMap& params)
{
    const SourceCall call(tracker, source);
    if (call.source())
        call.source()->AddParametersForAllTrackEvent(params);
}

void replaceSource(boost::intrusive_ptr<IApplicationTracker>& held,
                   boost::intrusive_ptr<IApplicationTracker> next)
{
    IApplicationTracker* const previous = held.detach();
    held.swap(next);
    if (previous)
        releaseSource(previous, std::uncaught_exceptions());
}

} // namespace Zelvan::Tracking
