// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_DISPLAYADAPTERS_P_H
#define ZELVAN_DISPLAYADAPTERS_P_H

#include <string>
#include <vector>

namespace Zelvan::Util::Native::Windows {

// One display adapter as EnumDisplayDevicesW lists it.
struct DisplayAdapter {
    std::string name; // DeviceString: "NVIDIA GeForce RTX 4070"
    bool primary;     // DISPLAY_DEVICE_PRIMARY_DEVICE
};

// The primary adapter's name; without one, the first adapter's; empty
// without adapters.
std::string primaryAdapterName(const std::vector<DisplayAdapter>& adapters);

} // namespace Zelvan::Util::Native::Windows

#endif
