// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_ZELVANTRACKING_H
#define ZELVAN_ZELVANTRACKING_H

// Everything a host builds against: the tracker, the filler interface, the
// ready-made fillers, the interfaces they implement and the system facts.

#include "IApplicationTracker.h"
#include "IApplicationTrackerWrapper.h"
#include "ILoggerFactory.h"
#include "IRefCountable.h"
#include "ParamMap.h"
#include "RefCountImpl.h"
#include "RefCounted.h"
#include "Version.h"

#include "SystemInfo.h"

#include "FillerKeyMatchingMethod.h"
#include "GeneralZelvanTracker.h"
#include "IDataFiller.h"
#include "ZelvanTrackingVersion.h"

#include "HardwareConfigFiller.h"
#include "MonitorsConfigFiller.h"
#include "OSConfigFiller.h"
#include "WorkStationFeaturesFiller.h"

#include "ConsentFilter.h"
#include "ConsentRecord.h"
#include "FactLevel.h"

#endif
