#include "NativeSystemInfo.h"

#include "Cpuid.h"
#include "linux/CpuInfo.h"
#include "linux/DrmDevices.h"
#include "linux/Kernel.h"
#include "linux/OsRelease.h"
#include "linux/PciIds.h"
#include "linux/SmallFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using namespace Zelvan::Util::Native;
using namespace Zelvan::Util::Native::Linux;

namespace {

const std::string fixtures = ZELVAN_LINUX_FIXTURES;

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a shell command prints, without its last line end.
std::string commandOutput(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

// --- os-release

TEST(OsRelease, ParsesQuotesEscapesAndComments)
{
    const OsRelease release = parseOsRelease("# a comment\n"
                                             "NAME=\"Fancy \\\"Linux\\\" \\$HOME \\\\ \\`x\\`\"\n"
                                             "  PRETTY_NAME='Fancy $Linux \\n 1'  \n"
                                             "VERSION_ID=1.2\\ beta\r\n"
                                             "BUILD_ID=\"keep \\q\"\n"
                                             "VARIANT=\"Server\"\"Edition\"\n"
                                             "not a line\n"
                                             "OTHER=\"ignored\"");
    EXPECT_EQ(release.name, "Fancy \"Linux\" $HOME \\ `x`");
    EXPECT_EQ(release.prettyName, "Fancy $Linux \\n 1");
    EXPECT_EQ(release.versionId, "1.2 beta");
    EXPECT_EQ(release.buildId, "keep \\q");
    EXPECT_EQ(release.variant, "ServerEdition");
}

TEST(OsRelease, TheHostsFileInsideAFlatpakComesFirst)
{
    const std::optional<OsRelease> release = readOsRelease(fixtures + "/flatpak");
    ASSERT_TRUE(release);
    EXPECT_EQ(nameOf(release), "Fedora Linux 39 (Workstation Edition)");
    EXPECT_EQ(versionOf(release, "6.1.0"), "39");
    EXPECT_EQ(editionOf(release), "Workstation Edition");
}

TEST(OsRelease, FallsBackToUsrLibAndToTheBuildIdOfARollingDistribution)
{
    const std::optional<OsRelease> release = readOsRelease(fixtures + "/usr-lib-only");
    ASSERT_TRUE(release);
    EXPECT_EQ(nameOf(release), "Arch Linux");
    EXPECT_EQ(versionOf(release, "6.1.0"), "rolling");
    EXPECT_EQ(editionOf(release), "");
}

TEST(OsRelease, WithoutAFileTheKernelReleaseAndLinuxStandIn)
{
    const std::optional<OsRelease> release = readOsRelease(fixtures + "/nvidia");
    EXPECT_FALSE(release);
    EXPECT_EQ(nameOf(release), "Linux");
    EXPECT_EQ(versionOf(release, "6.1.0-13-amd64"), "6.1.0-13-amd64");
    EXPECT_EQ(editionOf(release), "");
    EXPECT_EQ(nameOf(OsRelease{"Name only", "", "", "", ""}), "Name only");
}

// --- Processor

TEST(CpuInfo, NamesTheProcessorFromTheFirstBlock)
{
    EXPECT_EQ(readProcessorName(fixtures + "/x86"), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
}

TEST(CpuInfo, NamesAnArmCoreFromItsImplementerAndPart)
{
    EXPECT_EQ(readProcessorName(fixtures + "/rpi4"), "ARM Cortex-A72");
    EXPECT_EQ(armCoreName("0x41", "0xd0c"), "ARM Neoverse-N1");
    EXPECT_EQ(armCoreName("0x41", "0xfff"), "");
    EXPECT_EQ(armCoreName("0x61", "0x022"), "");
}

TEST(CpuInfo, FallsBackToTheDeviceTreeModelThenToTheRawIds)
{
    EXPECT_EQ(readProcessorName(fixtures + "/apple"), "Apple MacBook Air (M1, 2020)");
    EXPECT_EQ(readProcessorName(fixtures + "/unknown-arm"), "implementer 0x99 part 0x123");
    EXPECT_EQ(readProcessorName(fixtures + "/nvidia"), "");
}

TEST(SmallFile, StopsAtTheMarkerOrTheLimit)
{
    const std::string path = fixtures + "/rpi4/proc/cpuinfo";
    const std::string whole = fileText(path);
    const std::optional<std::string> block = readFileStart(path, 1 << 16, "\n\n");
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, whole.substr(0, whole.find("\n\n") + 2));
    EXPECT_EQ(readFileStart(path, 10), whole.substr(0, 10));
    EXPECT_EQ(readFileStart(path, 1 << 16, "not there"), whole);
    EXPECT_FALSE(readFileStart(fixtures + "/missing", 10));
}

// --- Graphics

TEST(DrmDevices, FindsTheBootDisplayDevice)
{
    const std::pair<const char*, const char*> cases[] = {
        {"nvidia", "NVIDIA Corporation GP104 [GeForce GTX 1080]"},
        // card1 is the boot display, its pci.ids is hwdata's.
        {"two-cards", "Advanced Micro Devices, Inc. [AMD/ATI] Ellesmere [Radeon RX "
                      "470/480/570/570X/580/580X/590]"},
        // Without boot_vga the lowest-numbered PCI card (card1 is not one), no pci.ids.
        {"no-boot-vga", "PCI 1234:1111"},
        {"x86", ""},
    };
    for (const auto& [fixture, model] : cases)
        EXPECT_EQ(gpuModel(fixtures + "/" + fixture), model) << fixture;
}

struct PciCase {
    std::uint16_t vendor;
    std::uint16_t device;
    const char* vendorName;
    const char* deviceName;
};

TEST(PciIds, FindsVendorsAndDevicesByBinarySearch)
{
    const std::string database = fileText(fixtures + "/pci.ids");
    const PciCase cases[] = {
        {0x0001, 0x0000, "SafeNet (wrong ID)", ""},
        {0x0010, 0x8139, "Allied Telesis, Inc (Wrong ID)", "AT-2500TX V3 Ethernet"},
        {0x1002, 0x1304, "Advanced Micro Devices, Inc. [AMD/ATI]", "Kaveri"},
        {0x1002, 0xffff, "Advanced Micro Devices, Inc. [AMD/ATI]", "Last AMD device"},
        {0x10de, 0x0020, "NVIDIA Corporation", "NV4 [Riva TNT]"},
        {0x10de, 0x1b80, "NVIDIA Corporation", "GP104 [GeForce GTX 1080]"},
        {0x10de, 0x1b81, "NVIDIA Corporation", "GP104 [GeForce GTX 1070]"},
        // A subsystem id, and another vendor's device, are no device of this vendor.
        {0x10de, 0x119e, "NVIDIA Corporation", ""},
        {0x10de, 0x3e92, "NVIDIA Corporation", ""},
        {0x1234, 0x1111, "Technical Corp.", ""},
        {0xffff, 0x0000, "Illegal Vendor ID", ""},
        {0x0000, 0x0000, "", ""},
        {0x0003, 0x0000, "", ""},
        {0xfffe, 0x0000, "", ""},
    };
    for (const PciCase& c : cases) {
        const PciNames names = findPciNames(database, {c.vendor, c.device});
        EXPECT_EQ(names.vendor, c.vendorName) << std::hex << c.vendor << ":" << c.device;
        EXPECT_EQ(names.device, c.deviceName) << std::hex << c.vendor << ":" << c.device;
        const std::optional<PciNames> inFile =
            findPciNamesInFile(fixtures + "/pci.ids", {c.vendor, c.device});
        ASSERT_TRUE(inFile);
        EXPECT_EQ(inFile->vendor, names.vendor);
        EXPECT_EQ(inFile->device, names.device);
    }
    EXPECT_FALSE(findPciNamesInFile(fixtures + "/missing.ids", {0x10de, 0x1b80}));
    EXPECT_TRUE(findPciNames("", {0x10de, 0x1b80}).vendor.empty());
    EXPECT_EQ(findPciNames("10de  No line end", {0x10de, 0}).vendor, "No line end");
}

// Checks the search against a plain reading of the machine's own database.
TEST(PciIds, AgreesWithALinearReadingOfTheInstalledDatabase)
{
    const std::string path = "/usr/share/misc/pci.ids";
    const std::string database = fileText(path);
    if (database.empty())
        GTEST_SKIP() << "no pci.ids installed";

    std::map<std::pair<int, int>, std::string> devices;
    std::map<int, std::string> vendors;
    std::istringstream lines(database);
    std::string line;
    int vendor = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("C ", 0) == 0)
            break;
        if (line.size() > 6 && std::isxdigit(static_cast<unsigned char>(line[0]))) {
            vendor = std::stoi(line.substr(0, 4), nullptr, 16);
            vendors[vendor] = line.substr(6);
        } else if (line.size() > 7 && line[0] == '\t' && line[1] != '\t' && line[1] != '#') {
            devices[{vendor, std::stoi(line.substr(1, 4), nullptr, 16)}] = line.substr(7);
        }
    }
    ASSERT_GT(vendors.size(), 1000u);

    // Both the search over the text and the one that reads the file in blocks.
    const auto expectNames = [&](PciId pci, const std::string& vendorName,
                                 const std::string& deviceName) {
        const PciNames inText = findPciNames(database, pci);
        const std::optional<PciNames> inFile = findPciNamesInFile(path, pci);
        ASSERT_TRUE(inFile);
        EXPECT_EQ(inText.vendor, vendorName) << std::hex << pci.vendor << ":" << pci.device;
        EXPECT_EQ(inText.device, deviceName) << std::hex << pci.vendor << ":" << pci.device;
        EXPECT_EQ(inFile->vendor, inText.vendor);
        EXPECT_EQ(inFile->device, inText.device);
    };
    for (const auto& [id, name] : vendors)
        expectNames({static_cast<std::uint16_t>(id), 0xfffe}, name, devices[{id, 0xfffe}]);
    std::size_t checked = 0;
    for (const auto& [id, name] : devices) {
        if (checked++ % 5 == 0) {
            expectNames(
                {static_cast<std::uint16_t>(id.first), static_cast<std::uint16_t>(id.second)},
                vendors[id.first], name);
        }
    }
}

// --- Kernel

TEST(Kernel, MachineNamesGiveTheOperatingSystemsBits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x86_64", "64"}, {"aarch64", "64"}, {"ppc64le", "64"}, {"riscv64", "64"},
        {"s390x", "64"},  {"i686", "32"},    {"armv7l", "32"},  {"", ""},
    };
    for (const auto& [machine, bits] : cases)
        EXPECT_EQ(bitsOfMachine(machine), bits) << machine;
}

// --- This machine, against sources that the back end does not use.

std::uint64_t meminfoBytes(const std::string& field)
{
    std::istringstream lines(fileText("/proc/meminfo"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

std::string osReleaseField(const std::string& field)
{
    return commandOutput("for f in /run/host/os-release /etc/os-release /usr/lib/os-release; do "
                         "if [ -r $f ]; then . $f; printf %s \"$" +
                         field + "\"; break; fi; done");
}

TEST(ThisMachine, MemoryMatchesProcMeminfo)
{
    EXPECT_EQ(physicalMemoryBytes(), meminfoBytes("MemTotal"));
    EXPECT_EQ(virtualMemoryBytes(), meminfoBytes("MemTotal") + meminfoBytes("SwapTotal"));
}

TEST(ThisMachine, OperatingSystemMatchesGetconfAndTheShellsReadingOfOsRelease)
{
    EXPECT_EQ(osBits(), commandOutput("getconf LONG_BIT"));
    EXPECT_EQ(osName(), osReleaseField("PRETTY_NAME"));
    EXPECT_EQ(osVersion(), osReleaseField("VERSION_ID"));
    EXPECT_EQ(osEdition(), osReleaseField("VARIANT"));
}

TEST(ThisMachine, ProcessorNameMatchesTheKernelsModelName)
{
    const std::string modelName =
        commandOutput("sed -n 's/^model name[[:space:]]*: *//p' /proc/cpuinfo | head -n 1");
    if (modelName.empty())
        GTEST_SKIP() << "this kernel reports no model name";
    if (std::getenv("ZELVAN_UNDER_VALGRIND"))
        GTEST_SKIP() << "valgrind answers CPUID with a processor of its own";
    EXPECT_EQ(processorName(), modelName);
    if (!cpuidBrandString().empty()) {
        EXPECT_EQ(cpuidBrandString(), modelName);
    }
}

TEST(ThisMachine, TheGpuIsNamedWhenTheMachineHasADisplayDevice)
{
    const bool hasCard =
        !commandOutput("ls /sys/class/drm 2>/dev/null | grep -E '^card[0-9]+$'").empty();
    EXPECT_EQ(gpuModel().empty(), !hasCard);
    EXPECT_EQ(gpuModel(), Linux::gpuModel(""));
}

} // namespace
