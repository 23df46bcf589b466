// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_DISPLAYADAPTERS_P_H
#define ZELVAN_DISPLAYADAPTERS_P_H

#include <functional>
#include <string>
#include <vector>

namespace Zelvan::Util::Native::Windows {

// One display adapter as EnumDisplayDevicesW lists it.
struct DisplayAdapter {
    std::string name;    // DeviceString: "NVIDIA GeForce RTX 4070"
    bool primary;        // DISPLAY_DEVICE_PRIMARY_DEVICE
    bool remote = false; // DISPLAY_DEVICE_REMOTE: a Remote Desktop session's
};

// The primary adapter's name; without one, the first adapter's; empty
// without adapters. Where that is a remote one (a Remote Desktop session
// lists only "Microsoft Remote Display Adapter"), the first of the machine's
// own display adapters (machineAdapters, asked only then) that is not it.
std::string primaryAdapterName(const std::vector<DisplayAdapter>& adapters,
                               const std::function<std::vector<std::string>()>& machineAdapters);

// The DriverDesc of each device of the display class under classKey (a key
// of HKEY_LOCAL_MACHINE), in the order of their subkeys; readable without
// rights.
std::vector<std::string> displayClassAdapters(const wchar_t* classKey);

// The display class's key: {4d36e968-e325-11ce-bfc1-08002be10318}.
extern const wchar_t displayClassKey[];

} // namespace Zelvan::Util::Native::Windows

#endif
