// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "NativeSystemInfo_p.h"

#include "Text_p.h"
#include "win/DisplayAdapters_p.h"
#include "win/ProcessorName_p.h"
#include "win/Registry_p.h"
#include "win/WideText_p.h"
#include "win/WindowsNames_p.h"

#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace Zelvan::Util::Native;

namespace {

// Path below HKEY_LOCAL_MACHINE of the key with the system's build number, edition and display
// version, written without a leading backslash as the registry functions expect. It names no view:
// which of the two copies a 64-bit Windows keeps is meant depends on the access flags of each
// call.
constexpr wchar_t currentVersion[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// The registry as the test reads it itself, through RegQueryValueExW.
std::wstring registryText(const wchar_t* subkey, const wchar_t* name)
{
    HKEY key = nullptr;
    // KEY_WOW64_64KEY makes a 32-bit build of the test read the same copy of SOFTWARE as a 64-bit
    // one. A key that cannot be opened gives an empty string, just as a missing value or one of
    // another type does below, so callers cannot tell these apart.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
        ERROR_SUCCESS)
        return {};
    wchar_t buffer[512] = {};
    DWORD type = 0;
    // Registry strings may be stored without a terminator, and RegQueryValueExW does not add one.
    // With 2-byte characters the call may fill 1022 of the 1024 bytes, so the last character stays
    // the zero it was initialised to and ends the text. A longer value fails with ERROR_MORE_DATA
    // and reads as empty.
    DWORD bytes = sizeof buffer - sizeof(wchar_t);
    const LONG result =
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    // Closed before the result is looked at, so both outcomes of the return below release the
    // handle.
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? std::wstring(buffer) : std::wstring();
}

// The registry's text in the encoding that the functions under test return. A value that cannot be
// read stays an empty string here too, since the conversion maps empty to empty.
std::string registryUtf8(const wchar_t* subkey, const wchar_t* name)
{
    const std::wstring text = registryText(subkey, name);
    return Windows::utf8(text.c_str());
}

// Asks ntdll for the version because the documented GetVersionEx reports an older one to programs
// whose manifest does not name the running system. The function is looked up by name at run time,
// and since ntdll is loaded in every process, GetModuleHandleW is enough and there is no module
// reference to release.
RTL_OSVERSIONINFOEXW kernelVersion()
{
    using RtlGetVersion = LONG(WINAPI*)(RTL_OSVERSIONINFOEXW*);
    // The detour through void* keeps compilers from warning about a cast between unrelated
    // function pointer types.
    const auto getVersion = reinterpret_cast<RtlGetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    RTL_OSVERSIONINFOEXW info{};
    // The size has to be set before the call: it tells RtlGetVersion that this is the extended
    // structure, the one with room for wProductType, which the name test below reads.
    info.dwOSVersionInfoSize = sizeof info;
    getVersion(&info);
    return info;
}

// Systems as their kernels and registries report them (product type 1 a
// workstation, 2 a domain controller, 3 a server; EditionID; DisplayVersion),
// from Microsoft's release information and public registry dumps.
TEST(WindowsNames, NameEachSystemAsMicrosoftDoes)
{
    // One system and the name expected for it. The two texts stand for what the registry would
    // hold; they reach the release only if the code under test says it needs them.
    struct Case {
        unsigned int major, minor, build, productType;
        const char* editionId;
        const char* displayVersion;
        const char* name;
    };
    // Several rows differ in one input only. Build 17763 is "Windows 10" as type 1, "Windows
    // Server 2019" as type 3 with ServerStandard, and "Windows 10" again as type 3 with
    // ServerRdsh. Builds 19045 and 22000 lie on either side of the step to Windows 11. Where a
    // server row has an empty display version yet expects a version, as 16299 expects 1709, the
    // name has to come from the build.
    const Case cases[] = {
        // Desktops: the build tells Windows 11 (which calls itself 10.0) apart.
        {10, 0, 10240, 1, "Professional", "", "Windows 10"},
        {10, 0, 17763, 1, "EnterpriseS", "", "Windows 10"},
        {10, 0, 19045, 1, "Core", "22H2", "Windows 10"},
        {10, 0, 19044, 1, "IoTEnterpriseS", "21H2", "Windows 10"},
        {10, 0, 22000, 1, "Professional", "21H2", "Windows 11"},
        {10, 0, 22621, 1, "Education", "22H2", "Windows 11"},
        {10, 0, 22631, 1, "Enterprise", "23H2", "Windows 11"},
        {10, 0, 26100, 1, "Core", "24H2", "Windows 11"},
        {10, 0, 26200, 1, "Professional", "25H2", "Windows 11"},
        {6, 3, 9600, 1, "Professional", "", "Windows 8.1"},
        {6, 2, 9200, 1, "Core", "", "Windows 8"},
        {6, 1, 7601, 1, "Ultimate", "", "Windows 7"},
        // Enterprise multi-session (Azure Virtual Desktop): a desktop with a
        // server's product type.
        {10, 0, 17763, 3, "ServerRdsh", "", "Windows 10"},
        {10, 0, 19044, 3, "ServerRdsh", "21H2", "Windows 10"},
        {10, 0, 22621, 3, "ServerRdsh", "22H2", "Windows 11"},
        {10, 0, 22631, 3, "ServerRdsh", "23H2", "Windows 11"},
        {10, 0, 26100, 3, "ServerRdsh", "24H2", "Windows 11"},
        // Servers: long-term releases by year, channel releases by version.
        {6, 1, 7601, 3, "ServerStandard", "", "Windows Server 2008 R2"},
        {6, 2, 9200, 3, "ServerDatacenter", "", "Windows Server 2012"},
        {6, 3, 9600, 3, "ServerStandard", "", "Windows Server 2012 R2"},
        {6, 3, 9600, 2, "ServerDatacenter", "", "Windows Server 2012 R2"},
        {10, 0, 14393, 3, "ServerDatacenter", "", "Windows Server 2016"},
        {10, 0, 16299, 3, "ServerDatacenterACor", "", "Windows Server, version 1709"},
        {10, 0, 17134, 3, "ServerStandardACor", "", "Windows Server, version 1803"},
        {10, 0, 17763, 3, "ServerStandard", "", "Windows Server 2019"},
        {10, 0, 17763, 2, "ServerDatacenter", "", "Windows Server 2019"},
        {10, 0, 18362, 3, "ServerDatacenterACor", "", "Windows Server, version 1903"},
        {10, 0, 18363, 3, "ServerStandardACor", "", "Windows Server, version 1909"},
        {10, 0, 19041, 3, "ServerDatacenterACor", "2004", "Windows Server, version 2004"},
        {10, 0, 19042, 3, "ServerDatacenterACor", "20H2", "Windows Server, version 20H2"},
        {10, 0, 20348, 3, "ServerDatacenter", "21H2", "Windows Server 2022"},
        {10, 0, 20348, 3, "ServerTurbine", "21H2", "Windows Server 2022"},
        {10, 0, 25398, 3, "ServerDatacenterACor", "23H2", "Windows Server, version 23H2"},
        {10, 0, 26100, 3, "ServerDatacenter", "24H2", "Windows Server 2025"},
        // A server newer than the table: its own version, not 2025's name.
        {10, 0, 26400, 3, "ServerDatacenter", "26H1", "Windows Server, version 26H1"},
        {10, 0, 26400, 3, "ServerDatacenter", "", "Windows Server"},
        // Azure Stack HCI, and Azure Local as it is called from 2024 on.
        {10, 0, 17784, 3, "ServerAzureStackHCICor", "20H2", "Azure Stack HCI, version 20H2"},
        {10, 0, 20348, 3, "ServerAzureStackHCICor", "21H2", "Azure Stack HCI, version 21H2"},
        {10, 0, 20349, 3, "ServerAzureStackHCICor", "22H2", "Azure Stack HCI, version 22H2"},
        {10, 0, 25398, 3, "ServerAzureStackHCICor", "23H2", "Azure Local, version 23H2"},
    };
    for (const Case& c : cases) {
        // Both texts start out empty, so a name that depends on a text the two questions below did
        // not ask for comes out wrong and fails the case.
        Windows::WindowsRelease release{c.major, c.minor, c.build, c.productType, {}, {}};
        // What osName reads of the registry, and only that.
        if (Windows::nameNeedsEdition(release))
            release.editionId = c.editionId;
        // Asked after the edition is filled in, so the question sees the edition whenever one was
        // needed. Swapping the two steps would ask it about a release with an empty edition.
        if (Windows::nameNeedsDisplayVersion(release))
            release.displayVersion = c.displayVersion;
        EXPECT_EQ(Windows::windowsName(release), c.name)
            << c.major << "." << c.minor << "." << c.build << " type " << c.productType << " "
            << c.editionId << " " << c.displayVersion;
    }
}

// Under Wine the one adapter is Wine's own, on PCI: the choice is tested on
// its own, with the adapters and devices that real setups list (their
// DeviceID and instance IDs as Device Manager shows them). Where the primary
// adapter is no display hardware of the machine's own (Remote Desktop's, an
// indirect display for streaming or Citrix, a USB display, a virtual
// machine's synthetic one), the machine's present PCI display device stands in
// for it, one with its vendor's driver first.
TEST(DisplayAdapters, AnAdapterThatIsNoHardwareOfTheMachinesYieldsToOneThatIs)
{
    using Windows::DisplayAdapter;
    using Windows::DisplayDevice;
    // The two flags are primary and remote, in that order. The last text is the adapter's device
    // ID, which lacks the instance part that ends the device's ID below.
    const DisplayAdapter rdp{"Microsoft Remote Display Adapter", true, true,
                             "SWD\\REMOTEDISPLAYENUM\\RDPIDD_INDIRECTDISPLAY"};
    const DisplayDevice rdpDevice{"Microsoft Remote Display Adapter",
                                  "SWD\\REMOTEDISPLAYENUM\\RDPIDD_INDIRECTDISPLAY&SESSIONID_0002",
                                  "swd\\remotedisplayenum\\rdpidd_indirectdisplay"};
    // Neither PCI nor remote. It loses to a PCI card with a vendor's driver, but is still named
    // when the only other device is the remote session's own.
    const DisplayDevice hyperV{
        "Microsoft Hyper-V Video",
        "VMBUS\\{DA0A7802-E377-4AAC-8E77-0558EB1073F8}\\{5620E0C7-8062-4DCE-AEB7-"
        "520C7EF76171}",
        "vmbus\\{da0a7802-e377-4aac-8e77-0558eb1073f8}"};
    // It sits on PCI like a real card, but its matching ID names a PCI class instead of a vendor
    // and device, which marks a generic driver. That is why the next device, matched by vendor and
    // device, is preferred even when this one is listed first.
    const DisplayDevice basic{"Microsoft Basic Display Adapter",
                              "PCI\\VEN_1234&DEV_1111&SUBSYS_11001AF4&REV_02\\3&267A616A&0&10",
                              "pci\\cc_0300"};
    const DisplayDevice tesla{"NVIDIA Tesla T4",
                              "PCI\\VEN_10DE&DEV_1EB8&SUBSYS_12A210DE&REV_A1\\4&2D45CC5&0&0008",
                              "pci\\ven_10de&dev_1eb8"};
    const DisplayDevice iris{"Intel(R) Iris(R) Xe Graphics",
                             "PCI\\VEN_8086&DEV_9A49&SUBSYS_0A3F1028&REV_01\\3&11583659&0&10",
                             "pci\\ven_8086&dev_9a49"};
    const DisplayDevice radeon{
        "AMD Radeon RX 6800 XT",
        "PCI\\VEN_1002&DEV_73BF&SUBSYS_0E3A1002&REV_C1\\6&1A2B3C4D&0&00000019",
        "pci\\ven_1002&dev_73bf"};
    const DisplayDevice rtx{"NVIDIA GeForce RTX 4070",
                            "PCI\\VEN_10DE&DEV_2786&SUBSYS_40C31458&REV_A1\\4&1B4A8E0&0&0008",
                            "pci\\ven_10de&dev_2786"};
    const DisplayDevice parsec{"Parsec Virtual Display Adapter", "ROOT\\DISPLAY\\0000",
                               "root\\parsec\\vda"};
    // Hybrid machines: each card with the dedicated memory its driver records
    // and its PCI location (bus << 32 | device << 16 | function).
    const auto card = [](DisplayDevice device, std::uint64_t memory, std::uint64_t location) {
        // The device arrives by value, so a shared constant can be given other figures for one
        // case without changing it elsewhere, as the case of two cards with equal memory does.
        device.memory = memory;
        device.location = location;
        return device;
    };
    // 512 MiB at bus 5, device 0. Paired with the 6 GiB card on bus 1 below, it loses by memory
    // and by location alike.
    const DisplayDevice amdIgpu =
        card({"AMD Radeon(TM) Graphics",
              "PCI\\VEN_1002&DEV_1638&SUBSYS_13F21043&REV_C5\\4&2C2DB59&0&0041",
              "pci\\ven_1002&dev_1638"},
             512ull << 20, 5ull << 32);
    const DisplayDevice rtx3060 =
        card({"NVIDIA GeForce RTX 3060 Laptop GPU",
              "PCI\\VEN_10DE&DEV_2520&SUBSYS_13F21043&REV_A1\\4&1D6E4F21&0&0009",
              "pci\\ven_10de&dev_2520"},
             6ull << 30, 1ull << 32);
    // 128 MiB at bus 0, device 2, so its location is 2 << 16 = 131072. The card below is at bus 1,
    // 1 << 32 = 4294967296, which is the higher location, and yet it is the one expected: memory
    // is compared first, and location decides only between equals.
    const DisplayDevice uhd = card(
        {"Intel(R) UHD Graphics", "PCI\\VEN_8086&DEV_9BC4&SUBSYS_097D1028&REV_05\\3&11583659&0&10",
         "pci\\ven_8086&dev_9bc4"},
        128ull << 20, 2ull << 16);
    const DisplayDevice gtx1650 =
        card({"NVIDIA GeForce GTX 1650 Ti",
              "PCI\\VEN_10DE&DEV_1F95&SUBSYS_097D1028&REV_A1\\4&2F2AD5F7&0&0008",
              "pci\\ven_10de&dev_1f95"},
             4ull << 30, 1ull << 32);
    // A Snapdragon's Adreno, enumerated by ACPI.
    const DisplayDevice adreno{"Qualcomm(R) Adreno(TM) X1-85 GPU", "ACPI\\QCOM0C36\\2&DABA3FF&0",
                               "acpi\\qcom0c36"};
    // A USB device, which must never be chosen over the machine's own graphics, whether that was
    // enumerated by PCI or, as the one above, by ACPI.
    const DisplayDevice displayLink{"DisplayLink USB Device",
                                    "USB\\VID_17E9&PID_6006&MI_00\\7&2B58C1AF&0&0000",
                                    "usb\\vid_17e9&pid_6006&mi_00"};
    // The adapters are what the system lists for the desktop; the devices are what the callback
    // hands over if it is called. The setup text labels a failure.
    struct Case {
        const char* setup;
        std::vector<DisplayAdapter> adapters;
        std::vector<DisplayDevice> devices;
        const char* name;
    };
    // Some expected names are pointers into the device constants above, so those have to be
    // declared before this table and live as long as it does. In the case of equal memory both
    // cards have 12 GiB and lie on buses 2 and 1; the one on bus 1 wins although it is listed
    // second.
    const Case cases[] = {
        {"a desktop",
         {{"NVIDIA GeForce RTX 4070", true, false,
           "PCI\\VEN_10DE&DEV_2786&SUBSYS_40C31458&REV_A1"}},
         {},
         "NVIDIA GeForce RTX 4070"},
        {"a hybrid laptop's integrated graphics",
         {{"Intel(R) UHD Graphics 630", true, false,
           "PCI\\VEN_8086&DEV_3E9B&SUBSYS_09261028&REV_00"}},
         {},
         "Intel(R) UHD Graphics 630"},
        {"no primary flag: the first",
         {{"First", false, false, "PCI\\VEN_8086&DEV_3E9B"},
          {"Second", false, false, "PCI\\VEN_10DE"}},
         {},
         "First"},
        {"a virtual machine's emulated card, driverless",
         {{"Microsoft Basic Display Adapter", true, false,
           "PCI\\VEN_1234&DEV_1111&SUBSYS_11001AF4&REV_02"}},
         {},
         "Microsoft Basic Display Adapter"},
        {"no adapter", {}, {}, ""},
        {"Remote Desktop into a laptop", {rdp}, {iris, rdpDevice}, "Intel(R) Iris(R) Xe Graphics"},
        {"Remote Desktop into a GPU virtual machine on Hyper-V",
         {rdp},
         {hyperV, tesla, rdpDevice},
         "NVIDIA Tesla T4"},
        {"Remote Desktop into a GPU virtual machine on QEMU",
         {rdp},
         {basic, tesla, rdpDevice},
         "NVIDIA Tesla T4"},
        {"Remote Desktop into a virtual machine without a GPU",
         {rdp},
         {hyperV, rdpDevice},
         "Microsoft Hyper-V Video"},
        {"Remote Desktop, nothing else known",
         {rdp},
         {rdpDevice},
         "Microsoft Remote Display Adapter"},
        {"Remote Desktop, no device listed", {rdp}, {}, "Microsoft Remote Display Adapter"},
        {"Parsec's virtual display as the primary one",
         {{"Parsec Virtual Display Adapter", true, false, "Root\\Parsec\\VDA"}},
         {parsec, radeon},
         "AMD Radeon RX 6800 XT"},
        {"Sunshine's virtual display (the indirect display sample driver)",
         {{"IddSampleDriver Device", true, false, "Root\\iddsampledriver"}},
         {rtx, {"IddSampleDriver Device", "ROOT\\DISPLAY\\0000", "root\\iddsampledriver"}},
         "NVIDIA GeForce RTX 4070"},
        {"a DisplayLink USB monitor as the primary one",
         {{"DisplayLink USB Device", true, false, "USB\\VID_17E9&PID_6006&MI_00"}},
         {iris,
          {"DisplayLink USB Device", "USB\\VID_17E9&PID_6006&MI_00\\7&2B58C1AF&0&0000",
           "usb\\vid_17e9&pid_6006&mi_00"}},
         "Intel(R) Iris(R) Xe Graphics"},
        {"a Snapdragon laptop",
         {{adreno.name, true, false, "ACPI\\QCOM0C36"}},
         {},
         adreno.name.c_str()},
        {"a Snapdragon laptop with a DisplayLink dock as the primary display",
         {{"DisplayLink USB Device", true, false, "USB\\VID_17E9&PID_6006&MI_00"}},
         {displayLink, adreno},
         adreno.name.c_str()},
        {"Remote Desktop into a Snapdragon laptop",
         {rdp},
         {rdpDevice, adreno},
         adreno.name.c_str()},
        {"Remote Desktop into a Snapdragon laptop on a DisplayLink dock",
         {rdp},
         {rdpDevice, displayLink, adreno},
         adreno.name.c_str()},
        {"an AMD and NVIDIA laptop streaming with Parsec",
         {{"Parsec Virtual Display Adapter", true, false, "Root\\Parsec\\VDA"}},
         {parsec, amdIgpu, rtx3060},
         rtx3060.name.c_str()},
        {"Remote Desktop into an Intel and NVIDIA laptop, NVIDIA listed last",
         {rdp},
         {uhd, gtx1650, rdpDevice},
         gtx1650.name.c_str()},
        {"Remote Desktop into an Intel and NVIDIA laptop, NVIDIA listed first",
         {rdp},
         {gtx1650, rdpDevice, uhd},
         gtx1650.name.c_str()},
        {"two cards of one memory: the lower PCI location",
         {rdp},
         {card(rtx, 12ull << 30, 2ull << 32), card(rtx3060, 12ull << 30, 1ull << 32)},
         rtx3060.name.c_str()},
        {"Citrix's indirect display in a GPU virtual machine",
         {{"Citrix Indirect Display Adapter", true, false, "ROOT\\DISPLAY\\0001"}},
         {hyperV,
          tesla,
          {"Citrix Indirect Display Adapter", "ROOT\\DISPLAY\\0001", "root\\ctxidd"}},
         "NVIDIA Tesla T4"},
    };
    for (const Case& c : cases) {
        // Records whether the callback ran. The choice takes a function instead of a list so that
        // the devices need not be enumerated when the adapter alone settles the name.
        bool asked = false;
        EXPECT_EQ(Windows::primaryAdapterName(c.adapters,
                                              [&] {
                                                  asked = true;
                                                  return c.devices;
                                              }),
                  c.name)
            << c.setup;
        // The first adapter can stand for the chosen one because the only case with more than one
        // adapter flags none as primary and expects the first.
        const bool own = !c.adapters.empty() && !c.adapters.front().remote &&
                         Windows::isOwnDisplayHardware(c.adapters.front().deviceId);
        // For a remote adapter own is false and the list is not empty, so the devices must have
        // been asked for. With no adapter at all own is false too, but then the answer is an empty
        // name and nothing may be asked. For a card on PCI or ACPI own is true and the callback
        // must stay unused.
        EXPECT_EQ(asked, !own && !c.adapters.empty())
            << "the devices only where the adapter is none of the machine's: " << c.setup;
    }
}

// One display device as Windows records it: its instance under Enum, with its
// class and driver key, and the driver key under the display class, with
// DriverDesc and MatchingDeviceId. (Which devices are present is Plug and
// Play's to say, which Wine does not tell apart: the choice's own test holds
// the present ones.)
struct RecordedDevice {
    // Enumerator, device and instance, separated by backslashes. forget relies on the last
    // backslash being the one before the instance.
    const wchar_t* instanceId;
    const wchar_t* driver; // the driver key's subkey under the display class
    const wchar_t* driverDesc;
    const wchar_t* matchingDeviceId;
    // Zero in either field means that record leaves the value out. The test expects the 64-bit
    // size if there is one and otherwise the older size, which is zero for a device with neither.
    std::uint64_t memory = 0; // HardwareInformation.qwMemorySize, a QWORD
    DWORD olderMemory = 0;    // else HardwareInformation.MemorySize, 4 bytes of binary
};

// The class identifier in braces also appears in the ClassGUID and Driver values that record
// writes. All of them have to stay the same, or an instance would no longer point to its driver
// key.
constexpr wchar_t displayClassKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";

std::string lowered(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void setText(HKEY key, const wchar_t* name, const wchar_t* text)
{
    // The size is in bytes and includes the terminator: "Display" has 7 characters, so (7 + 1) * 2
    // = 16 bytes are written. ASSERT_EQ leaves the function by a plain return, which is why this
    // helper and record have to return void.
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

// Writes the two halves of a device: the instance key, whose Driver value holds the class and the
// subkey, such as {class}\0001, and the driver key found at that place. Listing a device means
// following this link, so both are written from the same driver field.
void record(const RecordedDevice& device)
{
    HKEY key = nullptr;
    const std::wstring instance =
        std::wstring(L"SYSTEM\\CurrentControlSet\\Enum\\") + device.instanceId;
    // RegCreateKeyExW also creates the missing keys on the way down, so the enumerator and device
    // levels need no calls of their own. An instance that is already there is opened and its
    // values are overwritten.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, instance.c_str(), 0, nullptr, 0,
                              KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    setText(key, L"ClassGUID", L"{4d36e968-e325-11ce-bfc1-08002be10318}");
    setText(key, L"Class", L"Display");
    setText(key, L"DeviceDesc", device.driverDesc);
    setText(key, L"Driver",
            (std::wstring(L"{4d36e968-e325-11ce-bfc1-08002be10318}\\") + device.driver).c_str());
    RegCloseKey(key);
    const std::wstring driverKey = std::wstring(displayClassKey) + L"\\" + device.driver;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, driverKey.c_str(), 0, nullptr, 0,
                              KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    setText(key, L"DriverDesc", device.driverDesc);
    setText(key, L"MatchingDeviceId", device.matchingDeviceId);
    // The 64-bit value is needed for cards of 4 GiB and more: the 16ull << 30 of the first setup
    // does not fit into the 32 bits of the older value.
    if (device.memory) {
        ASSERT_EQ(RegSetValueExW(key, L"HardwareInformation.qwMemorySize", 0, REG_QWORD,
                                 reinterpret_cast<const BYTE*>(&device.memory),
                                 sizeof device.memory),
                  ERROR_SUCCESS);
    }
    // Written as four raw bytes of type REG_BINARY instead of a number, so the reader has to
    // accept both types to find the memory of every device.
    if (device.olderMemory) {
        ASSERT_EQ(RegSetValueExW(key, L"HardwareInformation.MemorySize", 0, REG_BINARY,
                                 reinterpret_cast<const BYTE*>(&device.olderMemory),
                                 sizeof device.olderMemory),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);
}

// Removes a recorded device: its Enum device key, and its driver key.
void forget(const RecordedDevice& device)
{
    std::wstring instance = std::wstring(L"SYSTEM\\CurrentControlSet\\Enum\\") + device.instanceId;
    // Cuts the instance off, so that ROOT\DISPLAY\0000 becomes ROOT\DISPLAY and no empty device
    // key is left behind. The deletion below therefore takes every instance of that device, one
    // reason why the test needs a registry of its own.
    instance.resize(instance.rfind(L'\\'));
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, instance.c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE,
                   (std::wstring(displayClassKey) + L"\\" + device.driver).c_str());
}

// The devices as real setups record them, one setup after the other, in a
// prefix of the test's own (ZELVAN_DISPLAY_DEVICES set): each is listed with
// its driver key's name and matching ID, and with Remote Desktop's adapter as
// the primary one the machine's own card is named.
TEST(DisplayDevices, EachIsListedByItsDriverKey)
{
    // Without the variable nothing is written: the test adds and deletes device records in the
    // machine-wide registry.
    if (!std::getenv("ZELVAN_DISPLAY_DEVICES"))
        GTEST_SKIP() << "ZELVAN_DISPLAY_DEVICES is not set";
    struct Setup {
        const char* name;
        std::vector<RecordedDevice> devices;
        const char* remoteSessionsGpu;
    };
    // The first setup covers the three ways memory can be recorded: only the older value (8 MiB),
    // only the 64-bit value (16 GiB) and neither. In the second the virtual display comes first,
    // so taking the first device listed would give the wrong name.
    const Setup setups[] = {
        {"a GPU virtual machine on Hyper-V",
         {{L"VMBUS\\{da0a7802-e377-4aac-8e77-0558eb1073f8}\\{5620e0c7-8062-4dce-aeb7-520c7ef76171}",
           L"0001", L"Microsoft Hyper-V Video", L"vmbus\\{da0a7802-e377-4aac-8e77-0558eb1073f8}", 0,
           8u << 20},
          {L"PCI\\VEN_10DE&DEV_1EB8&SUBSYS_12A210DE&REV_A1\\4&2d45cc5&0&0008", L"0002",
           L"NVIDIA Tesla T4", L"pci\\ven_10de&dev_1eb8", 16ull << 30},
          {L"SWD\\REMOTEDISPLAYENUM\\RDPIDD_INDIRECTDISPLAY&SESSIONID_0002", L"0003",
           L"Microsoft Remote Display Adapter", L"swd\\remotedisplayenum\\rdpidd_indirectdisplay"}},
         "NVIDIA Tesla T4"},
        {"a desktop with Parsec's virtual display",
         {{L"ROOT\\DISPLAY\\0000", L"0001", L"Parsec Virtual Display Adapter",
           L"root\\parsec\\vda"},
          {L"PCI\\VEN_1002&DEV_73BF&SUBSYS_0E3A1002&REV_C1\\6&1a2b3c4d&0&00000019", L"0002",
           L"AMD Radeon RX 6800 XT", L"pci\\ven_1002&dev_73bf"}},
         "AMD Radeon RX 6800 XT"},
    };
    const Windows::DisplayAdapter rdp{"Microsoft Remote Display Adapter", true, true,
                                      "SWD\\REMOTEDISPLAYENUM\\RDPIDD_INDIRECTDISPLAY"};
    for (const Setup& setup : setups) {
        for (const RecordedDevice& device : setup.devices)
            record(device);
        // Built from the same records that were written, in the order name, instance ID, matching
        // ID, memory. The PCI location is left at its default and is not compared.
        std::vector<Windows::DisplayDevice> expected;
        for (const RecordedDevice& device : setup.devices)
            expected.push_back({Windows::utf8(device.driverDesc), Windows::utf8(device.instanceId),
                                Windows::utf8(device.matchingDeviceId),
                                device.memory ? device.memory : device.olderMemory});
        std::vector<Windows::DisplayDevice> listed;
        for (const Windows::DisplayDevice& device : Windows::presentDisplayDevices()) {
            // Wine's own adapter is in every prefix.
            if (device.name != "Wine Adapter")
                listed.push_back(device);
        }
        // The order in which devices are enumerated is not part of what is tested, so both lists
        // are sorted before they are compared pairwise. Names are distinct within each setup,
        // which makes the pairing unambiguous.
        const auto byName = [](const Windows::DisplayDevice& a, const Windows::DisplayDevice& b) {
            return a.name < b.name;
        };
        std::sort(expected.begin(), expected.end(), byName);
        std::sort(listed.begin(), listed.end(), byName);
        // This has to stop the test instead of only reporting: the loop below indexes expected up
        // to the size of listed.
        ASSERT_EQ(listed.size(), expected.size()) << setup.name;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].name, expected[i].name) << setup.name;
            EXPECT_EQ(listed[i].matchingDeviceId, expected[i].matchingDeviceId) << setup.name;
            EXPECT_EQ(listed[i].memory, expected[i].memory) << setup.name;
            // Windows keeps the enumerator's and the device's case; Wine may not.
            EXPECT_EQ(lowered(listed[i].instanceId), lowered(expected[i].instanceId)) << setup.name;
        }
        // Here the real enumeration is passed as the callback, so listing and choice are tested
        // together. Wine's own adapter, filtered out above, is still among the devices and must
        // not win.
        EXPECT_EQ(Windows::primaryAdapterName({rdp}, Windows::presentDisplayDevices),
                  setup.remoteSessionsGpu)
            << setup.name;
        // Both setups use the driver subkeys 0001 and 0002, so the first one's records have to be
        // gone before the next one is written.
        for (const RecordedDevice& device : setup.devices)
            forget(device);
    }
}

// An x64 program under emulation on ARM64 asks CPUID of the emulator: there
// the registry names the processor, as Windows' settings do.
TEST(ProcessorName, OnArm64TheRegistryNamesTheProcessor)
{
    // Plays the registry's answer in each case, so a result equal to it shows that the registry
    // was the source.
    const std::string snapdragon = "Snapdragon(R) X Elite - X1E78100 - Qualcomm(R) Oryon(TM) CPU";
    struct Case {
        unsigned short nativeMachine;
        const char* cpuid;
        const char* name;
    };
    // Four paths: a known x64 machine and an unknown one both take the CPUID name, ARM64 takes the
    // registry's although CPUID has an answer, and an empty CPUID name falls back to the registry.
    const Case cases[] = {
        {IMAGE_FILE_MACHINE_AMD64, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz",
         "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"},
        {IMAGE_FILE_MACHINE_UNKNOWN, "AMD Ryzen 7 5800X 8-Core Processor",
         "AMD Ryzen 7 5800X 8-Core Processor"},
        {IMAGE_FILE_MACHINE_ARM64, "Virtual CPU @ 2.5GHz", snapdragon.c_str()},
        {IMAGE_FILE_MACHINE_AMD64, "", snapdragon.c_str()},
    };
    for (const Case& c : cases) {
        bool askedCpuid = false;
        const std::string name = Windows::processorNameOf(
            c.nativeMachine,
            [&] {
                askedCpuid = true;
                return std::string(c.cpuid);
            },
            [&] { return snapdragon; });
        EXPECT_EQ(name, c.name) << c.nativeMachine;
        // CPUID must not be asked at all on ARM64. In the last case it is asked, answers with
        // nothing, and only then does the registry step in.
        EXPECT_EQ(askedCpuid, c.nativeMachine != IMAGE_FILE_MACHINE_ARM64);
    }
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
    // With its terminator a text of 255 characters takes 256, or 512 bytes, and one of 256 takes
    // 514, so the two lie on either side of a round buffer size. The empty text is there to be
    // told apart from a missing value.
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
        // An empty value has to come back as an empty string and not as nullopt, which the check
        // after the loop reserves for a value that does not exist.
        EXPECT_EQ(Windows::machineString(subkey, name.c_str()), texts[i]) << i;
    }
    EXPECT_EQ(Windows::machineString(subkey, L"missing"), std::nullopt);
    // A 32-bit program removes the key from the view it was made in only when
    // it names that view.
    EXPECT_EQ(RegDeleteKeyExW(HKEY_LOCAL_MACHINE, subkey, KEY_WOW64_64KEY, 0), ERROR_SUCCESS);
}

TEST(WideText, BecomesUtf8)
{
    // U+00AE becomes the two bytes C2 AE and U+2122 the three bytes E2 84 A2. A hex escape takes
    // in every hex digit that follows, so the space after \xAE is what keeps the C of "Core" out
    // of it.
    EXPECT_EQ(Windows::utf8(L"Intel\u00AE Core\u2122"), "Intel\xC2\xAE Core\xE2\x84\xA2");
    // The second argument limits how many wide characters are converted, so the b is left out even
    // though the text goes on to its terminator.
    EXPECT_EQ(Windows::utf8(L"ab", 1), "a");
    EXPECT_EQ(Windows::utf8(L""), "");
    // A null pointer counts as no text and gives an empty string, so callers need no check of
    // their own.
    EXPECT_EQ(Windows::utf8(nullptr), "");
}

TEST(ThisSystem, OperatingSystemBitsAreTheNativeMachines)
{
    SYSTEM_INFO info{};
    // GetSystemInfo would describe the emulated processor to a 32-bit program on a 64-bit Windows;
    // the native variant describes the machine itself.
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
    // regex_match has to cover the whole string, so a fifth number or trailing text fails. The
    // match refers into version instead of copying it, which is why the version is kept in a
    // variable that outlives parts.
    ASSERT_TRUE(std::regex_match(version, parts, std::regex(R"((\d+)\.(\d+)\.(\d+)\.(\d+))")))
        << version;
    const RTL_OSVERSIONINFOEXW kernel = kernelVersion();
    // Major and minor are compared as numbers with the kernel's, the build as text with the
    // registry's. The fourth part is only required to be digits here; its value is checked where
    // the test writes the revision itself.
    EXPECT_EQ(std::stoul(parts[1]), kernel.dwMajorVersion);
    EXPECT_EQ(std::stoul(parts[2]), kernel.dwMinorVersion);
    EXPECT_EQ(parts[3].str(), registryUtf8(currentVersion, L"CurrentBuildNumber"));
}

TEST(ThisSystem, NameAndEditionComeFromTheKernelAndTheRegistry)
{
    const RTL_OSVERSIONINFOEXW kernel = kernelVersion();
    // rfind with start position 0 can only match at the beginning, so a result of 0 means that the
    // name starts with "Windows".
    EXPECT_EQ(osName().rfind("Windows", 0), 0u) << osName();
    // Rebuilds the release from the test's own reading of the kernel and the registry. Both texts
    // are filled in without asking whether the name needs them, so this also checks that an
    // unneeded text does not change the name.
    Windows::WindowsRelease release{kernel.dwMajorVersion,
                                    kernel.dwMinorVersion,
                                    kernel.dwBuildNumber,
                                    kernel.wProductType,
                                    {},
                                    {}};
    release.editionId = registryUtf8(currentVersion, L"EditionID");
    release.displayVersion = registryUtf8(currentVersion, L"DisplayVersion");
    EXPECT_EQ(osName(), Windows::windowsName(release));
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
    // The counts are in pages and have the width of a pointer. Widening them before the
    // multiplication matters in a 32-bit program: 2097152 pages of 4096 bytes are 8 GiB, which
    // would overflow 32 bits.
    const std::uint64_t counted = std::uint64_t{performance.PhysicalTotal} * performance.PageSize;
    const std::uint64_t commitLimit = std::uint64_t{performance.CommitLimit} * performance.PageSize;
    EXPECT_EQ(physicalMemoryBytes(), installedKilobytes * 1024);
    // Installed memory includes what firmware and devices reserve, so it is at least what Windows
    // counts as usable.
    EXPECT_GE(physicalMemoryBytes(), counted);
    // The commit limit is the counted RAM plus the page files, so the difference leaves the page
    // files alone. With 16 GiB installed, 15 GiB counted and a limit of 20 GiB, the page files are
    // 5 GiB and the expected total is 21 GiB.
    EXPECT_EQ(virtualMemoryBytes(), physicalMemoryBytes() + (commitLimit - counted));
}

TEST(ThisSystem, ProcessorNameMatchesTheRegistrysTrimmed)
{
    const std::string name = processorName();
    EXPECT_FALSE(name.empty());
    // Trimming a second time must change nothing, which proves that the name has no blanks at its
    // ends even where the registry has no name to compare with.
    EXPECT_EQ(name, trimmed(name));
    const std::string registry =
        registryUtf8(L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"ProcessorNameString");
    // The comparison is left out where the registry holds no processor name, since an empty text
    // would then be compared with a real one.
    if (!registry.empty()) {
        EXPECT_EQ(name, trimmed(registry));
    }
}

TEST(ThisSystem, GpuIsThePrimaryDisplayAdapter)
{
    std::string primary;
    DISPLAY_DEVICEW device{};
    // EnumDisplayDevicesW requires the structure's size to be set before the call. The loop then
    // counts up from 0 until the call reports that there is no further adapter.
    device.cb = sizeof device;
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &device, 0); ++i) {
        if (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) {
            primary = Windows::utf8(device.DeviceString);
            break;
        }
    }
    // Without this check a system with no primary adapter would pass whenever gpuModel also
    // returned nothing.
    EXPECT_FALSE(primary.empty());
    EXPECT_EQ(gpuModel(), primary);
}

// A 64-bit Windows keeps SOFTWARE twice: what a 32-bit program reads there
// lands in its own view (Wow6432Node) unless it asks for the 64-bit one, which
// holds the system's own values. Run in a prefix of its own
// (ZELVAN_REGISTRY_VIEWS set), since it writes other values into each view of
// CurrentVersion; in a 64-bit program the views differ just the same.
TEST(RegistryViews, TheFactsComeFromThe64BitView)
{
    if (!std::getenv("ZELVAN_REGISTRY_VIEWS"))
        GTEST_SKIP() << "ZELVAN_REGISTRY_VIEWS is not set";
    struct View {
        REGSAM access;
        const wchar_t* edition;
        DWORD revision;
        const wchar_t* displayVersion;
    };
    // Each value differs between the views, so a read from the wrong one shows in the result: the
    // revision, for one, would end the version in .1 instead of .4317.
    const View views[] = {{KEY_WOW64_64KEY, L"Professional", 4317, L"23H2"},
                          {KEY_WOW64_32KEY, L"Wow6432Node's", 1, L"32H1"}};
    for (const View& view : views) {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, currentVersion, 0, KEY_SET_VALUE | view.access, &key),
            ERROR_SUCCESS);
        // Deducing the pair turns both name literals into plain pointers. The two pairs therefore
        // have one type although the literals differ in length, as a braced list in a range-for
        // requires.
        for (const auto& [name, text] : {std::pair{L"EditionID", view.edition},
                                         std::pair{L"DisplayVersion", view.displayVersion}})
            ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                     static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t))),
                      ERROR_SUCCESS);
        // UBR is a number and not a text, so it is written apart from the loop. It supplies the
        // fourth part of osVersion.
        ASSERT_EQ(RegSetValueExW(key, L"UBR", 0, REG_DWORD,
                                 reinterpret_cast<const BYTE*>(&view.revision), sizeof(DWORD)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // The views are two: each holds what was written into it.
    wchar_t edition32[64] = {};
    // In bytes, and both input and output of the call. RegGetValueW makes sure that a string it
    // returns is terminated, so no spare character has to be held back as in registryText.
    DWORD bytes = sizeof edition32;
    ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, currentVersion, L"EditionID",
                           RRF_RT_REG_SZ | RRF_SUBKEY_WOW6432KEY, nullptr, edition32, &bytes),
              ERROR_SUCCESS);
    ASSERT_STREQ(edition32, L"Wow6432Node's") << "this prefix has one registry view";

    EXPECT_EQ(osEdition(), "Professional");
    const std::string version = osVersion();
    // Everything from the last dot on is the revision. Comparing only that part keeps the check
    // independent of the version and build the prefix is set to.
    EXPECT_EQ(version.substr(version.rfind('.')), ".4317") << version;
    EXPECT_EQ(Windows::machineString(currentVersion, L"DisplayVersion"), L"23H2");
}

// Run with ZELVAN_EXPECTED_OS_NAME in a Wine prefix set to some Windows version.
TEST(EndToEnd, TheSystemIsNamedAsTheBuildSays)
{
    const char* expected = std::getenv("ZELVAN_EXPECTED_OS_NAME");
    if (!expected)
        GTEST_SKIP() << "ZELVAN_EXPECTED_OS_NAME is not set";
    // The version is printed on failure because the name is derived from the build, so it shows
    // which system the prefix really reported.
    EXPECT_EQ(osName(), expected) << osVersion();
}

} // namespace
