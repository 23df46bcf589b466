// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "DisplayAdapters_p.h"

#include <algorithm>

namespace Zelvan::Util::Native::Windows {

std::string primaryAdapterName(const std::vector<DisplayAdapter>& adapters)
{
    const auto primary =
        std::find_if(adapters.begin(), adapters.end(),
                     [](const DisplayAdapter& adapter) { return adapter.primary; });
    if (primary != adapters.end())
        return primary->name;
    return adapters.empty() ? std::string() : adapters.front().name;
}

} // namespace Zelvan::Util::Native::Windows
