// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_PARAMWRITER_P_H
#define ZELVAN_PARAMWRITER_P_H

#include "ParamMap.h"

#include <string>
#include <utility>

namespace Zelvan::Tracking::Fillers {

// Stores value under key, replacing what was there. The caller obtains the
// value first, so a failure to obtain it leaves the key as it was; a failure
// to insert the key leaves it absent.
inline void writeParam(ParamMap& params, const char* key, std::string value)
{
    std::string& slot = params[key];
    slot = std::move(value);
}

} // namespace Zelvan::Tracking::Fillers

#endif
