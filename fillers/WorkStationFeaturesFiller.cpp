// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WorkStationFeaturesFiller.h"

#include "AppConfigFiller.h"
#include "HardwareConfigFiller.h"
#include "MonitorsConfigFiller.h"
#include "OSConfigFiller.h"

namespace Zelvan::Tracking::Fillers {

WorkStationFeaturesFiller::WorkStationFeaturesFiller() = default;
WorkStationFeaturesFiller::WorkStationFeaturesFiller(const WorkStationFeaturesFiller&) = default;
WorkStationFeaturesFiller::WorkStationFeaturesFiller(WorkStationFeaturesFiller&&) noexcept =
    default;
WorkStationFeaturesFiller&
WorkStationFeaturesFiller::operator=(const WorkStationFeaturesFiller&) = default;
WorkStationFeaturesFiller&
WorkStationFeaturesFiller::operator=(WorkStationFeaturesFiller&&) noexcept = default;
WorkStationFeaturesFiller::~WorkStationFeaturesFiller() = default;

void WorkStationFeaturesFiller::appendParams(ParamMap& params)
{
    // Fresh fillers each run: nothing is kept from one run to the next.
    AppConfigFiller().appendParams(params);
    HardwareConfigFiller().appendParams(params);
    MonitorsConfigFiller().appendParams(params);
    OSConfigFiller().appendParams(params);
}

} // namespace Zelvan::Tracking::Fillers
