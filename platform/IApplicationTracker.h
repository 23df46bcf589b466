// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_IAPPLICATIONTRACKER_H
#define ZELVAN_IAPPLICATIONTRACKER_H

#include "ILoggerFactory.h"
#include "IRefCountable.h"
#include "ParamMap.h"
#include "Version.h"
#include "ZelvanPlatformExport.h"

#include <memory>
#include <string>

namespace Zelvan::Tracking {

// A tracker of usage events. Held through its reference count; its own
// Release() destroys it.
class ZELVANPLATFORM_EXPORT IApplicationTracker : public virtual Zelvan::IRefCountable {
public:
    IApplicationTracker() = default;

    virtual bool Initialize(const std::string& applicationName,
                            const Zelvan::Core::Version& applicationVersion,
                            const std::string& installationId, const std::string& sessionId,
                            const std::shared_ptr<Zelvan::App::ILoggerFactory>& loggerFactory) = 0;
    virtual bool Deinitialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool TrackEvent(const std::string& name, const ParamMap& params) = 0;
    virtual bool TrackException(const std::string& name, const std::string& message,
                                const std::string& details) = 0;
    virtual void AddParametersForAllTrackEvent(const ParamMap& params) = 0;

protected:
    ~IApplicationTracker() override;
};

} // namespace Zelvan::Tracking

#endif
