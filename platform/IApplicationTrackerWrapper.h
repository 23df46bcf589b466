// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_IAPPLICATIONTRACKERWRAPPER_H
#define ZELVAN_IAPPLICATIONTRACKERWRAPPER_H

#include "IApplicationTracker.h"
#include "ZelvanPlatformExport.h"

#include <boost/intrusive_ptr.hpp>

namespace Zelvan::Tracking {

// A tracker that passes its calls on to another tracker, its source.
class ZELVANPLATFORM_EXPORT IApplicationTrackerWrapper : public virtual IApplicationTracker {
public:
    IApplicationTrackerWrapper() = default;

    virtual void SetSource(boost::intrusive_ptr<IApplicationTracker> source) = 0;

protected:
    ~IApplicationTrackerWrapper() override;
};

} // namespace Zelvan::Tracking

#endif
