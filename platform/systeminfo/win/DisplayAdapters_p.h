// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_DISPLAYADAPTERS_P_H
#define ZELVAN_DISPLAYADAPTERS_P_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Zelvan::Util::Native::Windows {

// One display adapter as EnumDisplayDevicesW lists it.
struct DisplayAdapter {
    std::string name;     // DeviceString: "NVIDIA GeForce RTX 4070"
    bool primary;         // DISPLAY_DEVICE_PRIMARY_DEVICE
    bool remote = false;  // DISPLAY_DEVICE_REMOTE: a Remote Desktop session's
    std::string deviceId; // DeviceID: "PCI\VEN_10DE&DEV_2786&..." for a card of the
                          // machine's own; ROOT\, SWD\, USB\ or VMBUS\ for virtual,
                          // indirect, USB-attached and remote adapters
};

// A display device that the machine holds now, as Windows' device setup
// lists the present devices of the display class.
struct DisplayDevice {
    std::string name;             // its driver key's DriverDesc
    std::string instanceId;       // "PCI\VEN_10DE&DEV_2786&SUBSYS_...\4&..."
    std::string matchingDeviceId; // what its driver was chosen by: "pci\ven_10de&dev_2786"
                                  // (the vendor's driver), "pci\cc_0300" (Microsoft
                                  // Basic Display Adapter)
    std::uint64_t memory = 0;     // its dedicated memory as its driver records it
    std::uint64_t location = ~std::uint64_t{0}; // bus, device and function; unknown last
};

// Whether a device is display hardware of the machine's own: enumerated on
// PCI, as graphics cards and processors' graphics are, or by ACPI, as the
// GPUs of ARM systems on a chip are (a Snapdragon's Adreno).
bool isOwnDisplayHardware(std::string_view deviceId);

// The primary adapter's name; without one, the first adapter's; empty
// without adapters. Where that is no display hardware of the machine's own
// (Remote Desktop's adapter; an indirect display for streaming, Citrix's; a
// USB display; a virtual machine's synthetic one), the machine's present
// display devices (machineDevices, asked only then) stand in for it: the
// machine's own hardware, one with its vendor's driver first, then the one
// with the most dedicated memory, then the lower PCI location; else the first
// device of another name, else the adapter itself.
std::string primaryAdapterName(const std::vector<DisplayAdapter>& adapters,
                               const std::function<std::vector<DisplayDevice>()>& machineDevices);

// The present devices of the display class (SetupAPI, readable without
// rights), in its order, each named by its driver key under the display
// class's key; removed cards, whose driver keys stay, are not among them.
std::vector<DisplayDevice> presentDisplayDevices();

} // namespace Zelvan::Util::Native::Windows

#endif
