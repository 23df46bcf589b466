// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ZelvanTrackingVersion.h"

namespace Zelvan::Tracking {

const char* libraryVersion()
{
    return ZELVAN_TRACKING_VERSION_STRING;
}

} // namespace Zelvan::Tracking
