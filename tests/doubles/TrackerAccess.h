// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TRACKERACCESS_H
#define ZELVAN_TRACKERACCESS_H

#include "TrackerPrivate.h"

#include <zelvan/GeneralZelvanTracker.h>

namespace Zelvan::Tracking {

// A tracker's registry, for tests built with the tracker's own objects.
class TrackerAccess {
public:
    static const FillerMap& registry(const GeneralZelvanTracker& tracker)
    {
        return tracker.d->fillers;
    }
};

} // namespace Zelvan::Tracking

#endif
