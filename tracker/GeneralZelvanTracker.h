// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_GENERALZELVANTRACKER_H
#define ZELVAN_GENERALZELVANTRACKER_H

#include "FillerKeyMatchingMethod.h"
#include "IApplicationTrackerWrapper.h"
#include "IDataFiller.h"
#include "RefCountImpl.h"
#include "ZelvanTrackingExport.h"

#include <memory>
#include <string>

namespace Zelvan::Tracking {

class TrackerPrivate;

// Wraps the host's own tracker (the source) and passes every call on to it.
// TrackEvent first copies the event's parameters and lets the fillers
// registered for the event's name add to the copy.
//
// Threads: calls that change the tracker (SetSource, RegisterFiller,
// ClearEvent) must not overlap with any other call on it. TrackEvent and the
// forwarded calls may run on several threads at once, as far as the source
// and the fillers allow: MonitorsConfigFiller (and so the composite) reads
// Qt's screens on the GUI thread only, and leaves the screen facts out on
// any other thread.
//
// Without a source, every forwarded call returns false. Each call holds the
// tracker (when it is reference-counted) and its source until it returns, so
// a filler or a source may drop them meanwhile. SetSource refuses the tracker
// itself and any tracker of this class whose sources lead back to it; calls
// that nest more than 64 deep on one thread (a ring through the host's own
// trackers) return false there without reaching a source.
class ZELVANTRACKING_EXPORT GeneralZelvanTracker : public IApplicationTrackerWrapper {
public:
    static const std::string APP_EVERY_START;
    static const std::string APP_EXIT;
    static const std::string APP_FAILED;
    static const std::string APP_FIRST_START;
    static const std::string APP_FIRST_START_AFTER_MINOR_UPDATE;
    static const std::string APP_RESTARTED;
    static const std::string SID;

    GeneralZelvanTracker();
    ~GeneralZelvanTracker() override;

    GeneralZelvanTracker(const GeneralZelvanTracker&) = delete;
    GeneralZelvanTracker(GeneralZelvanTracker&&) = delete;
    GeneralZelvanTracker& operator=(const GeneralZelvanTracker&) = delete;
    GeneralZelvanTracker& operator=(GeneralZelvanTracker&&) = delete;

    unsigned int AddRef() const override;
    unsigned int GetRefCount() const override;
    // Destroys the tracker when the last reference goes.
    unsigned int Release() const override;

    bool Initialize(const std::string& applicationName,
                    const Zelvan::Core::Version& applicationVersion,
                    const std::string& installationId, const std::string& sessionId,
                    const std::shared_ptr<Zelvan::App::ILoggerFactory>& loggerFactory) override;
    bool Deinitialize() override;
    bool IsInitialized() const override;
    // Hands the source the event name and an enriched copy of params.
    bool TrackEvent(const std::string& name, const ParamMap& params) override;
    bool TrackException(const std::string& name, const std::string& message,
                        const std::string& details) override;
    // Passed on as it is: fillers do not see these parameters.
    void AddParametersForAllTrackEvent(const ParamMap& params) override;

    void SetSource(boost::intrusive_ptr<IApplicationTracker> source) override;

    // Adds a registration; among equal keys the latest runs first. The same
    // filler may be registered any number of times. An empty pointer is ignored.
    void RegisterFiller(const std::string& key, const std::shared_ptr<IDataFiller>& filler,
                        FillerKeyMatchingMethod method);
    // Removes every registration whose key is exactly key.
    void ClearEvent(const std::string& key);

private:
    // The library's own tests check the registry's invariants through it.
    friend class TrackerAccess;
    bool leadsBackHere(const IApplicationTracker* source) const;

    RefCountImpl m_refCount;
    std::unique_ptr<TrackerPrivate> d;
};

} // namespace Zelvan::Tracking

#endif
