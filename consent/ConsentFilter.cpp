// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#include "ConsentFilter.h"

#include "SourceCall_p.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Zelvan::Tracking {

// Forwards tracking calls to a source tracker and takes the refused machine facts out of each
// event's parameters on the way. TrackEvent reads one immutable Choice, the record together with
// its sorted list of refused keys, and either passes the parameters untouched or builds a smaller
// map. setRecord publishes a new Choice under the mutex, so events on other threads go on with the
// one they hold. The other tracker calls go through shared helpers, which get the filter itself
// and its source.
class ConsentFilterPrivate {
public:
    // What an event needs of the record, swapped whole so that an event
    // keeps the one it began with.
    struct Choice {
        ConsentRecord record;
        std::vector<std::string> refused;
    };

    explicit ConsentFilterPrivate(const ConsentRecord& record)
        : choice(made(record))
    {
    }
    static std::shared_ptr<const Choice> made(const ConsentRecord& record)
    {
        std::vector<std::string> refused = record.refusedFacts();
        // TrackEvent looks keys up with binary_search, which needs them in plain string order;
        // refusedFacts() gives them in the order of describedFacts().
        std::sort(refused.begin(), refused.end());
        return std::make_shared<const Choice>(Choice{record, std::move(refused)});
    }
    std::shared_ptr<const Choice> current() const
    {
        // The lock covers only the copy of the pointer. The caller then reads the Choice unlocked,
        // since it is const and the copy keeps it alive.
        const std::lock_guard<std::mutex> lock(mutex);
        return choice;
    }

    boost::intrusive_ptr<IApplicationTracker> source;
    mutable std::mutex mutex;
    std::shared_ptr<const Choice> choice;
};

ConsentFilter::ConsentFilter(const ConsentRecord& record)
    : d(std::make_unique<ConsentFilterPrivate>(record))
{
}

ConsentFilter::~ConsentFilter() = default;

unsigned int ConsentFilter::AddRef() const
{
    return m_refCount.AddRefImpl();
}

unsigned int ConsentFilter::GetRefCount() const
{
    return m_refCount.GetRefCountImpl();
}

unsigned int ConsentFilter::Release() const
{
    // Kept in a local, as no member may be touched once the filter has deleted itself.
    const unsigned int remaining = m_refCount.ReleaseImpl();
    if (remaining == 0)
        delete this;
    return remaining;
}

bool ConsentFilter::Initialize(const std::string& applicationName,
                               const Zelvan::Core::Version& applicationVersion,
                               const std::string& installationId, const std::string& sessionId,
                               const std::shared_ptr<Zelvan::App::ILoggerFactory>& loggerFactory)
{
    return initializeThrough(*this, d->source.get(), applicationName, applicationVersion,
                             installationId, sessionId, loggerFactory);
}

bool ConsentFilter::Deinitialize()
{
    return deinitializeThrough(*this, d->source.get());
}

bool ConsentFilter::IsInitialized() const
{
    return isInitializedThrough(*this, d->source.get());
}

bool ConsentFilter::TrackEvent(const std::string& name, const ParamMap& params)
{
    const SourceCall call(*this, d->source.get());
    if (!call.source())
        return false;
    const std::shared_ptr<const ConsentFilterPrivate::Choice> choice = d->current();
    // Most events carry no fact, or the user allows them all: no copy then.
    const auto present = [&](const std::string& key) { return params.count(key) != 0; };
    if (std::none_of(choice->refused.begin(), choice->refused.end(), present))
        return call.source()->TrackEvent(name, params);
    // The copy takes only what goes on, in order, each at the end.
    ParamMap allowed;
    for (const auto& entry : params) {
        // With GPU_MODEL refused, {CLICKS, GPU_MODEL} goes on as {CLICKS}.
        if (!std::binary_search(choice->refused.begin(), choice->refused.end(), entry.first))
            allowed.emplace_hint(allowed.end(), entry);
    }
    return call.source()->TrackEvent(name, allowed);
}

bool ConsentFilter::TrackException(const std::string& name, const std::string& message,
                                   const std::string& details)
{
    return trackExceptionThrough(*this, d->source.get(), name, message, details);
}

void ConsentFilter::AddParametersForAllTrackEvent(const ParamMap& params)
{
    addParametersThrough(*this, d->source.get(), params);
}

void ConsentFilter::SetSource(boost::intrusive_ptr<IApplicationTracker> source)
{
    // A loop would send a call round and round, so a source that leads back here is dropped and
    // the old one stays in place.
    if (leadsBackHere(source.get()))
        return;
    replaceSource(d->source, std::move(source));
}

void ConsentFilter::setRecord(const ConsentRecord& record)
{
    std::shared_ptr<const ConsentFilterPrivate::Choice> next = ConsentFilterPrivate::made(record);
    // The new Choice is built before the lock is taken. The lock is declared after next, so it is
    // released first and the old Choice, by then in next, is let go outside it.
    const std::lock_guard<std::mutex> lock(d->mutex);
    d->choice.swap(next);
}

ConsentRecord ConsentFilter::record() const
{
    return d->current()->record;
}

bool ConsentFilter::leadsBackHere(const IApplicationTracker* source) const
{
    return leadsBackTo(*this, source,
                       [](const ConsentFilter& filter) { return filter.d->source.get(); });
}

} // namespace Zelvan::Tracking
