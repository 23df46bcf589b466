// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "AppConfigFiller.h"

#include "ParamWriter_p.h"
#include "SystemInfo.h"

namespace Zelvan::Tracking::Fillers {

AppConfigFiller::AppConfigFiller() = default;
AppConfigFiller::~AppConfigFiller() = default;

void AppConfigFiller::appendParams(ParamMap& params)
{
    writeParam(params, "APP_BITS", Util::AppBits());
}

} // namespace Zelvan::Tracking::Fillers
