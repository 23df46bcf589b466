// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "GeneralZelvanTracker.h"

#include "SourceCall_p.h"
#include "TrackerPrivate.h"

#include <utility>

namespace Zelvan::Tracking {

const std::string GeneralZelvanTracker::APP_EVERY_START = "APP_EVERY_START";
const std::string GeneralZelvanTracker::APP_EXIT = "APP_EXIT";
const std::string GeneralZelvanTracker::APP_FAILED = "APP_FAILED";
const std::string GeneralZelvanTracker::APP_FIRST_START = "APP_FIRST_START";
const std::string GeneralZelvanTracker::APP_FIRST_START_AFTER_MINOR_UPDATE =
    "APP_FIRST_START_AFTER_MINOR_UPDATE";
const std::string GeneralZelvanTracker::APP_RESTARTED = "APP_RESTARTED";
const std::string GeneralZelvanTracker::SID = "SID";

GeneralZelvanTracker::GeneralZelvanTracker()
    : d(std::make_unique<TrackerPrivate>())
{
}

GeneralZelvanTracker::~GeneralZelvanTracker() = default;

unsigned int GeneralZelvanTracker::AddRef() const
{
    return m_refCount.AddRefImpl();
}

unsigned int GeneralZelvanTracker::GetRefCount() const
{
    return m_refCount.GetRefCountImpl();
}

unsigned int GeneralZelvanTracker::Release() const
{
    const unsigned int remaining = m_refCount.ReleaseImpl();
    if (remaining == 0)
        delete this;
    return remaining;
}

bool GeneralZelvanTracker::Initialize(
    const std::string& applicationName, const Zelvan::Core::Version& applicationVersion,
    const std::string& installationId, const std::string& sessionId,
    const std::shared_ptr<Zelvan::App::ILoggerFactory>& loggerFactory)
{
    return initializeThrough(*this, d->source.get(), applicationName, applicationVersion,
                             installationId, sessionId, loggerFactory);
}

bool GeneralZelvanTracker::Deinitialize()
{
    return deinitializeThrough(*this, d->source.get());
}

bool GeneralZelvanTracker::IsInitialized() const
{
    return isInitializedThrough(*this, d->source.get());
}

bool GeneralZelvanTracker::TrackException(const std::string& name, const std::string& message,
                                          const std::string& details)
{
    return trackExceptionThrough(*this, d->source.get(), name, message, details);
}

void GeneralZelvanTracker::AddParametersForAllTrackEvent(const ParamMap& params)
{
    addParametersThrough(*this, d->source.get(), params);
}

void GeneralZelvanTracker::SetSource(boost::intrusive_ptr<IApplicationTracker> source)
{
    if (leadsBackHere(source.get()))
        return;
    replaceSource(d->source, std::move(source));
}

void GeneralZelvanTracker::RegisterFiller(const std::string& key,
                                          const std::shared_ptr<IDataFiller>& filler,
                                          FillerKeyMatchingMethod method)
{
    if (filler)
        d->fillers.insert(key, filler, method);
}

void GeneralZelvanTracker::ClearEvent(const std::string& key)
{
    d->fillers.remove(key);
}

bool GeneralZelvanTracker::leadsBackHere(const IApplicationTracker* source) const
{
    return leadsBackTo(*this, source,
                       [](const GeneralZelvanTracker& tracker) { return tracker.d->source.get(); });
}

bool GeneralZelvanTracker::TrackEvent(const std::string& name, const ParamMap& params)
{
    const SourceCall call(*this, d->source.get());
    if (!call.source())
        return false;

    // The event runs over the registry as it stands now, even if a filler
    // changes it: the copy costs a reference count and keeps every filler of
    // this event alive until the event ends.
    const FillerMap fillers = d->fillers;
    ParamMap working(params);
    fillers.forEachMatch(name, [&working](IDataFiller& filler) { filler.appendParams(working); });

    // A filler may have replaced the source or taken it away: the event goes
    // to the source of now. Mostly that is the one the call already holds; a
    // new one is held for the length of its own call.
    if (d->source.get() == call.source())
        return call.source()->TrackEvent(name, working);
    const HeldSource source(d->source.get());
    return source.get() && source.get()->TrackEvent(name, working);
}

} // namespace Zelvan::Tracking
