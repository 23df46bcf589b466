// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#ifndef ZELVAN_CONSENTFILTER_H
#define ZELVAN_CONSENTFILTER_H

#include "ConsentRecord.h"
#include "IApplicationTrackerWrapper.h"
#include "RefCountImpl.h"
#include "ZelvanTrackingExport.h"

#include <memory>
#include <string>

namespace Zelvan::Tracking {

class ConsentFilterPrivate;

// Sits between GeneralZelvanTracker and the host's own tracker (its source)
// and passes every call on, each event's parameters without the library's
// machine facts that the consent record refuses: before the user is asked,
// all of them. Every other parameter goes on as it came, and so do the
// parameters for all events (the host's own).
//
// Threads: SetSource must not overlap with any other call; setRecord may run
// while events do, and takes effect from the next event. Without a source,
// every call returns false; each call holds the filter and its source until it
// returns. SetSource refuses the filter itself and any filter whose sources
// lead back to it; calls through the library's trackers that nest more than 64
// deep on one thread return false there.
class ZELVANTRACKING_EXPORT ConsentFilter : public IApplicationTrackerWrapper {
public:
    explicit ConsentFilter(const ConsentRecord& record = ConsentRecord());
    ~ConsentFilter() override;

    ConsentFilter(const ConsentFilter&) = delete;
    ConsentFilter(ConsentFilter&&) = delete;
    ConsentFilter& operator=(const ConsentFilter&) = delete;
    ConsentFilter& operator=(ConsentFilter&&) = delete;

    unsigned int AddRef() const override;
    unsigned int GetRefCount() const override;
    // Destroys the filter when the last reference goes.
    unsigned int Release() const override;

    bool Initialize(const std::string& applicationName,
                    const Zelvan::Core::Version& applicationVersion,
                    const std::string& installationId, const std::string& sessionId,
                    const std::shared_ptr<Zelvan::App::ILoggerFactory>& loggerFactory) override;
    bool Deinitialize() override;
    bool IsInitialized() const override;
    // Hands the source the event without the refused facts.
    bool TrackEvent(const std::string& name, const ParamMap& params) override;
    bool TrackException(const std::string& name, const std::string& message,
                        const std::string& details) override;
    void AddParametersForAllTrackEvent(const ParamMap& params) override;

    void SetSource(boost::intrusive_ptr<IApplicationTracker> source) override;

    void setRecord(const ConsentRecord& record);
    ConsentRecord record() const;

private:
    bool leadsBackHere(const IApplicationTracker* source) const;

    RefCountImpl m_refCount;
    std::unique_ptr<ConsentFilterPrivate> d;
};

} // namespace Zelvan::Tracking

#endif
