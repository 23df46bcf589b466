// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "NativeSystemInfo_p.h"

#include "Cpuid_p.h"
#include "KeptValue_p.h"
#include "MemoryFigures_p.h"
#include "Text_p.h"
#include "win/DisplayAdapters_p.h"
#include "win/ProcessorName_p.h"
#include "win/Registry_p.h"
#include "win/WideText_p.h"
#include "win/WindowsNames_p.h"

#include <windows.h>

#include <limits>
#include <optional>
#include <vector>

namespace Zelvan::Util::Native {

namespace {

constexpr wchar_t currentVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// A function of a system DLL that older Windows may lack.
template <typename Function>
Function systemFunction(const wchar_t* module, const char* name)
{
    const HMODULE handle = GetModuleHandleW(module);
    return handle
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)))
               : nullptr;
}

// What the running kernel and the process are cannot change while the
// process lives: asked once.
KeptValue<std::optional<RTL_OSVERSIONINFOEXW>> keptKernelVersion;
KeptValue<USHORT> keptNativeMachine;
// The firmware's memory tables are made at boot.
KeptValue<std::uint64_t> keptInstalledMemory;

// RtlGetVersion tells the truth; GetVersionEx answers 6.2 to a program
// without a compatibility manifest.
std::optional<RTL_OSVERSIONINFOEXW> kernelVersion()
{
    return keptKernelVersion.get([]() -> std::optional<RTL_OSVERSIONINFOEXW> {
        using RtlGetVersion = LONG(WINAPI*)(RTL_OSVERSIONINFOEXW*);
        const auto getVersion = systemFunction<RtlGetVersion>(L"ntdll.dll", "RtlGetVersion");
        RTL_OSVERSIONINFOEXW info{};
        info.dwOSVersionInfoSize = sizeof info;
        if (!getVersion || getVersion(&info) != 0)
            return std::nullopt;
        return info;
    });
}

// A text of the registry's CurrentVersion key, in UTF-8; empty without it.
std::string registryText(const wchar_t* value)
{
    const std::optional<std::wstring> text = Windows::machineString(currentVersionKey, value);
    return text ? Windows::utf8(*text) : std::string();
}

std::string bitsOfImageMachine(USHORT machine)
{
    switch (machine) {
    case IMAGE_FILE_MACHINE_AMD64:
    case IMAGE_FILE_MACHINE_ARM64:
    case IMAGE_FILE_MACHINE_IA64:
        return "64";
    case IMAGE_FILE_MACHINE_I386:
    case IMAGE_FILE_MACHINE_ARMNT:
        return "32";
    default:
        return {};
    }
}

std::string bitsOfProcessorArchitecture(WORD architecture)
{
    switch (architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
    case PROCESSOR_ARCHITECTURE_ARM64:
    case PROCESSOR_ARCHITECTURE_IA64:
        return "64";
    case PROCESSOR_ARCHITECTURE_INTEL:
    case PROCESSOR_ARCHITECTURE_ARM:
        return "32";
    default:
        return {};
    }
}

// What Windows' settings call "Installed RAM", from the firmware's tables; 0
// where Windows cannot tell.
std::uint64_t installedMemory()
{
    return keptInstalledMemory.get([]() -> std::uint64_t {
        ULONGLONG kilobytes = 0;
        if (!GetPhysicallyInstalledSystemMemory(&kilobytes) ||
            kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024)
            return 0;
        return kilobytes * 1024;
    });
}

// The installed memory, the RAM that Windows counts, and the page files
// beyond that RAM.
MemoryFigures memory(std::uint64_t installed)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return {};
    const std::uint64_t pageFiles = status.ullTotalPageFile > status.ullTotalPhys
                                        ? status.ullTotalPageFile - status.ullTotalPhys
                                        : 0;
    return memoryFigures(installed, status.ullTotalPhys, pageFiles);
}

// The machine Windows runs on natively, as IsWow64Process2 (Windows 10 1511
// on) names it also to an x86 process on ARM64 or an x64 one emulated there;
// IMAGE_FILE_MACHINE_UNKNOWN where it cannot tell.
USHORT nativeMachine()
{
    return keptNativeMachine.get([]() -> USHORT {
        using IsWow64Process2 = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
        const auto isWow64Process2 =
            systemFunction<IsWow64Process2>(L"kernel32.dll", "IsWow64Process2");
        USHORT processMachine = 0;
        USHORT native = IMAGE_FILE_MACHINE_UNKNOWN;
        if (!isWow64Process2 || !isWow64Process2(GetCurrentProcess(), &processMachine, &native))
            return IMAGE_FILE_MACHINE_UNKNOWN;
        return native;
    });
}

} // namespace

std::string osBits()
{
    std::string bits = bitsOfImageMachine(nativeMachine());
    if (!bits.empty())
        return bits;
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    return bitsOfProcessorArchitecture(info.wProcessorArchitecture);
}

std::string osEdition()
{
    return registryText(L"EditionID");
}

std::string osVersion()
{
    const std::optional<RTL_OSVERSIONINFOEXW> version = kernelVersion();
    if (!version)
        return {};
    // The update build revision, the fourth number, lives in the registry.
    const DWORD revision = Windows::machineDword(currentVersionKey, L"UBR").value_or(0);
    return std::to_string(version->dwMajorVersion) + '.' + std::to_string(version->dwMinorVersion) +
           '.' + std::to_string(version->dwBuildNumber) + '.' + std::to_string(revision);
}

std::string osName()
{
    const std::optional<RTL_OSVERSIONINFOEXW> version = kernelVersion();
    if (!version)
        return {};
    Windows::WindowsRelease release;
    release.major = version->dwMajorVersion;
    release.minor = version->dwMinorVersion;
    release.build = version->dwBuildNumber;
    release.productType = version->wProductType;
    // The registry only where the numbers do not tell: never on a workstation.
    if (Windows::nameNeedsEdition(release))
        release.editionId = registryText(L"EditionID");
    if (Windows::nameNeedsDisplayVersion(release))
        release.displayVersion = registryText(L"DisplayVersion");
    return Windows::windowsName(release);
}

std::string gpuModel()
{
    // The walk ends at the primary adapter, which is mostly the first.
    std::vector<Windows::DisplayAdapter> adapters;
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    for (DWORD index = 0; EnumDisplayDevicesW(nullptr, index, &device, 0); ++index) {
        const bool primary = (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
        adapters.push_back({Windows::utf8(device.DeviceString), primary,
                            (device.StateFlags & DISPLAY_DEVICE_REMOTE) != 0,
                            Windows::utf8(device.DeviceID)});
        if (primary)
            break;
        device = DISPLAY_DEVICEW{};
        device.cb = sizeof device;
    }
    return Windows::primaryAdapterName(adapters, Windows::presentDisplayDevices);
}

std::uint64_t physicalMemoryBytes()
{
    const std::uint64_t installed = installedMemory();
    return installed ? installed : memory(0).physical;
}

std::uint64_t virtualMemoryBytes()
{
    return memory(installedMemory()).virtualMemory;
}

std::string processorName()
{
    return Windows::processorNameOf(nativeMachine(), cpuidBrandString, [] {
        const std::optional<std::wstring> name = Windows::machineString(
            L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"ProcessorNameString");
        return name ? std::string(trimmed(Windows::utf8(*name))) : std::string();
    });
}

} // namespace Zelvan::Util::Native
