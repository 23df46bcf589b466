// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "DisplayAdapters_p.h"

#include "Registry_p.h"
#include "WideText_p.h"

#include <windows.h>

#include <cfgmgr32.h>
#include <setupapi.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

namespace Zelvan::Util::Native::Windows {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The display class: {4d36e968-e325-11ce-bfc1-08002be10318}.
constexpr GUID displayClass = {
    0x4d36e968, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};
constexpr wchar_t classKeys[] = L"SYSTEM\\CurrentControlSet\\Control\\Class\\";

} // namespace

bool isOwnDisplayHardware(std::string_view deviceId)
{
    return startsWithNoCase(deviceId, "PCI\\") || startsWithNoCase(deviceId, "ACPI\\");
}

std::string primaryAdapterName(const std::vector<DisplayAdapter>& adapters,
                               const std::function<std::vector<DisplayDevice>()>& machineDevices)
{
    if (adapters.empty())
        return {};
    const auto primary =
        std::find_if(adapters.begin(), adapters.end(),
                     [](const DisplayAdapter& adapter) { return adapter.primary; });
    const DisplayAdapter& chosen = primary != adapters.end() ? *primary : adapters.front();
    if (!chosen.remote && isOwnDisplayHardware(chosen.deviceId))
        return chosen.name;
    const std::vector<DisplayDevice> devices = machineDevices();
    // The machine's own hardware: its vendor's driver (not Microsoft's basic
    // one), then the most dedicated memory, then the lower PCI location; the
    // device listed first among equals.
    const auto vendorsDriver = [](const DisplayDevice& device) {
        return startsWithNoCase(device.matchingDeviceId, "pci\\ven_") ||
               startsWithNoCase(device.matchingDeviceId, "acpi\\");
    };
    const DisplayDevice* best = nullptr;
    for (const DisplayDevice& device : devices) {
        if (device.name.empty() || !isOwnDisplayHardware(device.instanceId))
            continue;
        if (!best || std::make_tuple(vendorsDriver(device), device.memory, ~device.location) >
                         std::make_tuple(vendorsDriver(*best), best->memory, ~best->location))
            best = &device;
    }
    if (best)
        return best->name;
    const auto other =
        std::find_if(devices.begin(), devices.end(), [&](const DisplayDevice& device) {
            return !device.name.empty() && device.name != chosen.name;
        });
    return other != devices.end() ? other->name : chosen.name;
}

std::vector<DisplayDevice> presentDisplayDevices()
{
    std::vector<DisplayDevice> devices;
    const HDEVINFO set = SetupDiGetClassDevsW(&displayClass, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return devices;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        wchar_t instance[MAX_DEVICE_ID_LEN] = {};
        wchar_t driver[128] = {};
        if (!SetupDiGetDeviceInstanceIdW(set, &device, instance, std::size(instance) - 1,
                                         nullptr) ||
            !SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_DRIVER, nullptr,
                                               reinterpret_cast<BYTE*>(driver),
                                               sizeof driver - sizeof(wchar_t), nullptr))
            continue;
        // The driver key, "{4d36e968-...}\0001", under the class keys.
        const std::wstring key = std::wstring(classKeys) + driver;
        const std::optional<std::wstring> name = machineString(key.c_str(), L"DriverDesc");
        if (!name)
            continue;
        DisplayDevice listed{utf8(*name), utf8(instance),
                             utf8(machineString(key.c_str(), L"MatchingDeviceId").value_or(L""))};
        // Drivers record their memory as a QWORD, older ones as 4 bytes.
        if (const auto memory = machineNumber(key.c_str(), L"HardwareInformation.qwMemorySize"))
            listed.memory = *memory;
        else
            listed.memory =
                machineNumber(key.c_str(), L"HardwareInformation.MemorySize").value_or(0);
        DWORD bus = 0;
        DWORD address = 0;
        if (SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_BUSNUMBER, nullptr,
                                              reinterpret_cast<BYTE*>(&bus), sizeof bus, nullptr) &&
            SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_ADDRESS, nullptr,
                                              reinterpret_cast<BYTE*>(&address), sizeof address,
                                              nullptr))
            listed.location = std::uint64_t{bus} << 32 | address;
        devices.push_back(std::move(listed));
    }
    SetupDiDestroyDeviceInfoList(set);
    return devices;
}

} // namespace Zelvan::Util::Native::Windows
