#include "GeneralZelvanTracker.h"

#include "TrackerPrivate.h"
#include "WildcardPattern.h"

#include <QtGlobal>

#include <optional>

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
    return d->source && d->source->Initialize(applicationName, applicationVersion, installationId,
                                              sessionId, loggerFactory);
}

bool GeneralZelvanTracker::Deinitialize()
{
    return d->source && d->source->Deinitialize();
}

bool GeneralZelvanTracker::IsInitialized() const
{
    return d->source && d->source->IsInitialized();
}

bool GeneralZelvanTracker::TrackException(const std::string& name, const std::string& message,
                                          const std::string& details)
{
    return d->source && d->source->TrackException(name, message, details);
}

void GeneralZelvanTracker::AddParametersForAllTrackEvent(const ParamMap& params)
{
    if (d->source)
        d->source->AddParametersForAllTrackEvent(params);
}

void GeneralZelvanTracker::SetSource(boost::intrusive_ptr<IApplicationTracker> source)
{
    // Copy assignment retains the new source before it releases the old one,
    // so setting the current source again never lets its count reach zero.
    d->source = source;
}

void GeneralZelvanTracker::RegisterFiller(const std::string& key,
                                          const std::shared_ptr<IDataFiller>& filler,
                                          FillerKeyMatchingMethod method)
{
    if (!filler)
        return;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // insertMulti puts the record before those with an equal key and never
    // replaces one.
    d->fillers.insertMulti(key, FillerRecord{filler, method});
    QT_WARNING_POP
}

void GeneralZelvanTracker::ClearEvent(const std::string& key)
{
    d->fillers.remove(key);
}

bool GeneralZelvanTracker::TrackEvent(const std::string& name, const ParamMap& params)
{
    if (!d->source)
        return false;

    // The event runs over the registry as it stands now, even if a filler
    // changes it: the implicitly shared copy costs one reference count and
    // keeps every filler of this event alive until the event ends.
    const FillerMap fillers = d->fillers;
    ParamMap working(params);

    // The name is converted once, and only when a wildcard record needs it.
    std::optional<QString> qtName;
    for (auto it = fillers.cbegin(), end = fillers.cend(); it != end; ++it) {
        const FillerRecord& record = it.value();
        switch (record.method) {
        case Exact:
            if (it.key() == name)
                record.filler->appendParams(working);
            break;
        case Wildcard:
            if (!qtName)
                qtName = QString::fromStdString(name);
            if (wildcardMatches(it.key(), *qtName))
                record.filler->appendParams(working);
            break;
        default:
            break;
        }
    }

    // A filler may have taken the source away; there is then nobody to tell.
    return d->source && d->source->TrackEvent(name, working);
}

} // namespace Zelvan::Tracking
