// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "NativeSystemInfo_p.h"

#include "Text_p.h"
#include "win/DisplayAdapters_p.h"
#include "win/Registry_p.h"
#include "win/WideText_p.h"
#include "win/WindowsNames_p.h"

#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace Zelvan::Util::Native;

namespace {

constexpr wchar_t currentVersion[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// The registry as the test reads it itself, through RegQueryValueExW.
std::wstring registryText(const wchar_t* subkey, const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
        ERROR_SUCCESS)
        return {};
    wchar_t buffer[512] = {};
    DWORD type = 0;
    DWORD bytes = sizeof buffer - sizeof(wchar_t);
    const LONG result =
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? std::wstring(buffer) : std::wstring();
}

std::string registryUtf8(const wchar_t* subkey, const wchar_t* name)
{
    const std::wstring text = registryText(subkey, name);
    return Windows::utf8(text.c_str());
}

RTL_OSVERSIONINFOEXW kernelVersion()
{
    using RtlGetVersion = LONG(WINAPI*)(RTL_OSVERSIONINFOEXW*);
    const auto getVersion = reinterpret_cast<RtlGetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    RTL_OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    getVersion(&info);
    return info;
}

TEST(WindowsNames, FollowTheBuildNumberAndTheProductType)
{
    struct Case {
        unsigned int major, minor, build, productType;
        const char* name;
    };
    const Case cases[] = {
        {10, 0, 10240, 1, "Windows 10"},
        {10, 0, 19045, 1, "Windows 10"},
        {10, 0, 22000, 1, "Windows 11"},
        {10, 0, 22631, 1, "Windows 11"},
        {10, 0, 26100, 1, "Windows 11"},
        {6, 3, 9600, 1, "Windows 8.1"},
        {6, 2, 9200, 1, "Windows 8"},
        {6, 1, 7601, 1, "Windows 7"},
        {10, 0, 14393, 3, "Windows Server 2016"},
        {10, 0, 17763, 3, "Windows Server 2019"},
        {10, 0, 20348, 3, "Windows Server 2022"},
        {10, 0, 20348, 2, "Windows Server 2022"},
        {10, 0, 26100, 3, "Windows Server 2025"},
        {6, 3, 9600, 3, "Windows Server 2012 R2"},
        {6, 1, 7601, 3, "Windows Server 2008 R2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows::windowsName(c.major, c.minor, c.build, c.productType), c.name)
            << c.major << "." << c.minor << "." << c.build << " type " << c.productType;
    }
}

// Under Wine the first adapter is always the primary one: the choice is
// tested on its own.
TEST(DisplayAdapters, ThePrimaryOneIsChosenElseTheFirst)
{
    using Windows::DisplayAdapter;
    const std::pair<std::vector<DisplayAdapter>, const char*> cases[] = {
        {{{"Intel(R) UHD Graphics 630", false}, {"NVIDIA GeForce RTX 4070", true}},
         "NVIDIA GeForce RTX 4070"},
        {{{"Microsoft Basic Display Adapter", true}, {"Other", false}},
         "Microsoft Basic Display Adapter"},
        {{{"First", false}, {"Second", false}}, "First"},
        {{{"First", true}, {"Second", true}}, "First"},
        {{}, ""},
    };
    for (const auto& [adapters, name] : cases)
        EXPECT_EQ(Windows::primaryAdapterName(adapters), name);
}

// Texts that fit the first read's room, and longer ones, which are read again
// into room of their size; under Wine the test writes its own values.
TEST(Registry, ReadsShortAndLongTextsWhole)
{
    constexpr wchar_t subkey[] = L"SOFTWARE\\ZelvanRegistryTest";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, nullptr, 0,
                              KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring texts[] = {L"", L"Professional", std::wstring(255, L'x'),
                                  std::wstring(256, L'y'), std::wstring(5000, L'z')};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const std::wstring name = L"text" + std::to_wstring(i);
        ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(texts[i].c_str()),
                                 static_cast<DWORD>((texts[i].size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);

    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const std::wstring name = L"text" + std::to_wstring(i);
        EXPECT_EQ(Windows::machineString(subkey, name.c_str()), texts[i]) << i;
    }
    EXPECT_EQ(Windows::machineString(subkey, L"missing"), std::nullopt);
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, subkey, KEY_WOW64_64KEY, 0);
}

TEST(WideText, BecomesUtf8)
{
    EXPECT_EQ(Windows::utf8(L"Intel\u00AE Core\u2122"), "Intel\xC2\xAE Core\xE2\x84\xA2");
    EXPECT_EQ(Windows::utf8(L"ab", 1), "a");
    EXPECT_EQ(Windows::utf8(L""), "");
    EXPECT_EQ(Windows::utf8(nullptr), "");
}

TEST(ThisSystem, OperatingSystemBitsAreTheNativeMachines)
{
    SYSTEM_INFO info{};
    GetNativeSystemInfo(&info);
    const bool is64 = info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
                      info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64;
    EXPECT_EQ(osBits(), is64 ? "64" : "32");
    EXPECT_EQ(osBits(), "64") << "a 64-bit program runs on a 64-bit system";
}

TEST(ThisSystem, VersionIsFourNumbersThatAgreeWithTheRegistry)
{
    const std::string version = osVersion();
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(version, parts, std::regex(R"((\d+)\.(\d+)\.(\d+)\.(\d+))")))
        << version;
    const RTL_OSVERSIONINFOEXW kernel = kernelVersion();
    EXPECT_EQ(std::stoul(parts[1]), kernel.dwMajorVersion);
    EXPECT_EQ(std::stoul(parts[2]), kernel.dwMinorVersion);
    EXPECT_EQ(parts[3].str(), registryUtf8(currentVersion, L"CurrentBuildNumber"));
}

TEST(ThisSystem, NameAndEditionComeFromTheKernelAndTheRegistry)
{
    const RTL_OSVERSIONINFOEXW kernel = kernelVersion();
    EXPECT_EQ(osName().rfind("Windows", 0), 0u) << osName();
    EXPECT_EQ(osName(), Windows::windowsName(kernel.dwMajorVersion, kernel.dwMinorVersion,
                                             kernel.dwBuildNumber, kernel.wProductType));
    EXPECT_EQ(osEdition(), registryUtf8(currentVersion, L"EditionID"));
}

// Physical memory is what Windows' settings call "Installed RAM"; virtual
// memory adds the page files beyond the RAM that Windows counts.
TEST(ThisSystem, MemoryIsTheInstalledRamPlusThePageFiles)
{
    PERFORMANCE_INFORMATION performance{};
    ASSERT_TRUE(GetPerformanceInfo(&performance, sizeof performance));
    ULONGLONG installedKilobytes = 0;
    ASSERT_TRUE(GetPhysicallyInstalledSystemMemory(&installedKilobytes));
    const std::uint64_t counted = std::uint64_t{performance.PhysicalTotal} * performance.PageSize;
    const std::uint64_t commitLimit = std::uint64_t{performance.CommitLimit} * performance.PageSize;
    EXPECT_EQ(physicalMemoryBytes(), installedKilobytes * 1024);
    EXPECT_GE(physicalMemoryBytes(), counted);
    EXPECT_EQ(virtualMemoryBytes(), physicalMemoryBytes() + (commitLimit - counted));
}

TEST(ThisSystem, ProcessorNameMatchesTheRegistrysTrimmed)
{
    const std::string name = processorName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, trimmed(name));
    const std::string registry =
        registryUtf8(L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"ProcessorNameString");
    if (!registry.empty()) {
        EXPECT_EQ(name, trimmed(registry));
    }
}

TEST(ThisSystem, GpuIsThePrimaryDisplayAdapter)
{
    std::string primary;
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &device, 0); ++i) {
        if (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) {
            primary = Windows::utf8(device.DeviceString);
            break;
        }
    }
    EXPECT_FALSE(primary.empty());
    EXPECT_EQ(gpuModel(), primary);
}

// Run with ZELVAN_EXPECTED_OS_NAME in a Wine prefix set to some Windows version.
TEST(EndToEnd, TheSystemIsNamedAsTheBuildSays)
{
    const char* expected = std::getenv("ZELVAN_EXPECTED_OS_NAME");
    if (!expected)
        GTEST_SKIP() << "ZELVAN_EXPECTED_OS_NAME is not set";
    EXPECT_EQ(osName(), expected) << osVersion();
}

} // namespace
