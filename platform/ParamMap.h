// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_PARAMMAP_H
#define ZELVAN_PARAMMAP_H

#include <map>
#include <string>

namespace Zelvan::Tracking {

// The parameters of one event: UTF-8 keys and values, keys ordered byte by byte.
using ParamMap = std::map<std::string, std::string>;

} // namespace Zelvan::Tracking

#endif
