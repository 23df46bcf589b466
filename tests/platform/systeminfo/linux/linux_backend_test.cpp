// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "NativeSystemInfo_p.h"

#include "Cpuid_p.h"
#include "KeptPerKey_p.h"
#include "linux/ArmCores_p.h"
#include "linux/CpuInfo_p.h"
#include "linux/DrmDevices_p.h"
#include "linux/Kernel_p.h"
#include "linux/Memory_p.h"
#include "linux/OsRelease_p.h"
#include "linux/PciIds_p.h"
#include "linux/RiscvCores_p.h"
#include "linux/SmallFile_p.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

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

// A directory tree made for one test and removed after it: for what git
// cannot hold (FIFOs) or should not (files of megabytes).
class TempTree {
public:
    TempTree()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvan-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(m_root.empty());
    }
    ~TempTree() { std::filesystem::remove_all(m_root); }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return m_root; }

    void file(const std::string& path, const std::string& text) const
    {
        parentOf(path);
        std::ofstream(m_root + path, std::ios::binary) << text;
    }
    void directory(const std::string& path) const
    {
        std::filesystem::create_directories(m_root + path);
    }
    // Opening a FIFO for reading blocks until a writer comes: none will.
    void fifo(const std::string& path) const
    {
        parentOf(path);
        ASSERT_EQ(::mkfifo((m_root + path).c_str(), 0600), 0);
    }

private:
    void parentOf(const std::string& path) const
    {
        std::filesystem::create_directories(std::filesystem::path(m_root + path).parent_path());
    }

    std::string m_root;
};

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
    EXPECT_EQ(versionOf(release), "39");
    EXPECT_EQ(editionOf(release), "Workstation Edition");
}

TEST(OsRelease, FallsBackToUsrLibAndToTheBuildIdOfARollingDistribution)
{
    const std::optional<OsRelease> release = readOsRelease(fixtures + "/usr-lib-only");
    ASSERT_TRUE(release);
    EXPECT_EQ(nameOf(release), "Arch Linux");
    EXPECT_EQ(versionOf(release), "rolling");
    EXPECT_EQ(editionOf(release), "");
}

TEST(OsRelease, WithoutAFileLinuxStandsInAndThereIsNoVersion)
{
    const std::optional<OsRelease> release = readOsRelease(fixtures + "/nvidia");
    EXPECT_FALSE(release);
    EXPECT_EQ(nameOf(release), "Linux");
    EXPECT_EQ(versionOf(release), "") << "a kernel release is no version of the system";
    EXPECT_EQ(editionOf(release), "");
    EXPECT_EQ(nameOf(OsRelease{"Name only", "", "", "", "", "", ""}), "Name only");
}

// Real systems' os-release files: the version is the system's own, from its
// fields, or none; never the kernel's release.
TEST(OsRelease, TheVersionIsTheSystemsOwn)
{
    const std::pair<const char*, const char*> systems[] = {
        {"/debian-sid", "trixie"}, // testing and sid: only a code name
        {"/irradium", "3.8"},      // VERSION alone
        {"/guix", ""},             // no version at all
        {"/usr-lib-only", "rolling"},
        {"/flatpak", "39"},
    };
    for (const auto& [system, version] : systems)
        EXPECT_EQ(versionOf(readOsRelease(fixtures + system)), version) << system;
}

TEST(OsRelease, AValueEndsWhereTheShellsWordEnds)
{
    const OsRelease release = parseOsRelease("PRETTY_NAME=\"Inline\" # comment\n"
                                             "NAME=Plain # comment\n"
                                             "VERSION_ID='1 2'\t# comment\n"
                                             "VARIANT=Escaped\\ blank\n");
    EXPECT_EQ(release.prettyName, "Inline");
    EXPECT_EQ(release.name, "Plain");
    EXPECT_EQ(release.versionId, "1 2");
    EXPECT_EQ(release.variant, "Escaped blank");
}

// A value written without quotes but with blanks is no shell assignment;
// systemd (and so hostnamectl) reads the whole value, less trailing blanks.
TEST(OsRelease, UnquotedBlanksAreReadAsSystemdReadsThem)
{
    const OsRelease release = parseOsRelease("NAME=\"Wind River Linux\"\n"
                                             "VERSION_ID=7.0.0.2\n"
                                             "PRETTY_NAME=Wind River Linux 7.0.0.2\n"
                                             "VARIANT=Two  words \t \n");
    EXPECT_EQ(release.prettyName, "Wind River Linux 7.0.0.2");
    EXPECT_EQ(release.variant, "Two  words");
    EXPECT_EQ(release.versionId, "7.0.0.2");
}

// VERSION_ID names the release; BUILD_ID, VERSION and VERSION_CODENAME stand
// in, in that order, only where there is none.
TEST(OsRelease, TheVersionIdComesBeforeTheBuildId)
{
    const std::pair<const char*, const char*> cases[] = {
        {"VERSION_ID=39\nBUILD_ID=20231106\n", "39"},
        {"BUILD_ID=20231106\nVERSION_ID=39\n", "39"},
        {"BUILD_ID=rolling\n", "rolling"},
        {"VERSION_ID=\"\"\nBUILD_ID=rolling\n", "rolling"},
        {"VERSION=\"22.04.2 LTS (Jammy Jellyfish)\"\nVERSION_ID=\"22.04\"\n", "22.04"},
        {"VERSION_CODENAME=bookworm\nVERSION=\"12 (bookworm)\"\n", "12 (bookworm)"},
        {"VERSION_CODENAME=trixie\n", "trixie"},
        // BUILD_ID before VERSION, either way round; VERSION before the code name.
        {"VERSION=\"Rolling\"\nBUILD_ID=20240101\n", "20240101"},
        {"BUILD_ID=20240101\nVERSION=\"Rolling\"\n", "20240101"},
        {"VERSION_CODENAME=sid\nVERSION=\"13 (trixie)\"\n", "13 (trixie)"},
        {"NAME=Nothing\n", ""},
    };
    for (const auto& [text, version] : cases)
        EXPECT_EQ(versionOf(parseOsRelease(text)), version) << text;
}

// A name far longer than any real one neither takes memory nor hides the
// fields after it.
TEST(OsRelease, ALongValueHidesNoLaterField)
{
    const TempTree tree;
    tree.file("/etc/os-release", "PRETTY_NAME=\"" + std::string(200 * 1024, 'x') +
                                     "\"\nVERSION_ID=12\nVARIANT=Server\n");
    const std::optional<OsRelease> release = readOsRelease(tree.root());
    ASSERT_TRUE(release);
    EXPECT_EQ(versionOf(release), "12");
    EXPECT_EQ(editionOf(release), "Server");
    EXPECT_LE(nameOf(release).size(), 4096u);
    EXPECT_EQ(nameOf(release).substr(0, 4), "xxxx");
}

// What stands at /run/host/os-release that is not a usable file: the next
// candidate describes the system. A FIFO must not block the caller.
TEST(OsRelease, OnlyARegularNonEmptyFileCounts)
{
    const std::pair<const char*, std::function<void(const TempTree&)>> cases[] = {
        {"empty file", [](const TempTree& t) { t.file("/run/host/os-release", ""); }},
        {"blank file", [](const TempTree& t) { t.file("/run/host/os-release", " \n\n"); }},
        {"directory", [](const TempTree& t) { t.directory("/run/host/os-release"); }},
        {"FIFO", [](const TempTree& t) { t.fifo("/run/host/os-release"); }},
        {"dangling link",
         [](const TempTree& t) {
             t.directory("/run/host");
             std::filesystem::create_symlink("/nowhere", t.root() + "/run/host/os-release");
         }},
    };
    for (const auto& [what, make] : cases) {
        const TempTree tree;
        make(tree);
        tree.file("/etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        EXPECT_EQ(nameOf(readOsRelease(tree.root())), "Debian GNU/Linux 12 (bookworm)") << what;
    }
}

// --- Processor

TEST(CpuInfo, NamesTheProcessorFromTheFirstBlock)
{
    EXPECT_EQ(readProcessorName(fixtures + "/x86"), "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
}

// A RISC-V board whose kernel writes only the vendor's and architecture's IDs,
// of a core that the table does not tell by them (T-Head's marchid is 0),
// and no device tree: the vendor's name.
TEST(CpuInfo, ARiscvVendorKnownByItsIdAloneIsNamed)
{
    const TempTree tree;
    tree.file("/proc/cpuinfo", "processor\t: 0\nhart\t\t: 0\nisa\t\t: rv64imafdcv\n"
                               "mmu\t\t: sv39\nmvendorid\t: 0x5b7\nmarchid\t\t: 0x0\n"
                               "mimpid\t\t: 0x0\n\n");
    EXPECT_EQ(readProcessorName(tree.root()), "T-Head");
}

// A processor of several core types is named by its biggest, as the kernel's
// cpu_capacity ranks them, whatever its place; without capacities, by the
// core listed last. A phone-class SoC: three Cortex-A510, two A715, two A710
// and one X3, the X3 listed in the middle here.
TEST(CpuInfo, SeveralCoreTypesAreNamedByTheBiggest)
{
    const std::vector<std::pair<const char*, int>> cores = {
        {"0xd46", 325}, {"0xd46", 325}, {"0xd46", 325}, {"0xd4e", 1024},
        {"0xd4d", 820}, {"0xd4d", 820}, {"0xd47", 790}, {"0xd47", 790}};
    std::string cpuinfo;
    for (std::size_t n = 0; n < cores.size(); ++n)
        cpuinfo += "processor\t: " + std::to_string(n) +
                   "\nBogoMIPS\t: 38.40\nCPU implementer\t: 0x41\nCPU architecture: 8\n"
                   "CPU variant\t: 0x0\nCPU part\t: " +
                   cores[n].first + "\nCPU revision\t: 0\n\n";
    const TempTree tree;
    tree.file("/proc/cpuinfo", cpuinfo);
    EXPECT_EQ(readProcessorName(tree.root()), "ARM Cortex-A710") << "the core listed last";
    for (std::size_t n = 0; n < cores.size(); ++n)
        tree.file("/sys/devices/system/cpu/cpu" + std::to_string(n) + "/cpu_capacity",
                  std::to_string(cores[n].second) + "\n");
    EXPECT_EQ(biggestCpu(tree.root()), std::optional<std::size_t>(3));
    EXPECT_EQ(readProcessorName(tree.root()), "ARM Cortex-X3");
    EXPECT_EQ(readProcessorName(tree.root(), 0), "ARM Cortex-A510") << "the first is the biggest";
}

// cpuinfo as the kernel writes it for each processor family: the name comes
// from the block that decides it, never from the device tree's board name.
struct CpuInfoCase {
    const char* machine;
    const char* name;
};

void PrintTo(const CpuInfoCase& c, std::ostream* out)
{
    *out << c.machine;
}

class CpuInfoOfFamily : public testing::TestWithParam<CpuInfoCase> {};

TEST_P(CpuInfoOfFamily, NamesTheProcessor)
{
    EXPECT_EQ(readProcessorName(fixtures + "/" + GetParam().machine), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Families, CpuInfoOfFamily,
    testing::Values(
        CpuInfoCase{"rpi4", "ARM Cortex-A72"},
        // big.LITTLE without the kernel's capacities: the core listed last
        CpuInfoCase{"cpu-rk3399", "ARM Cortex-A72"}, CpuInfoCase{"cpu-orin", "ARM Cortex-A78AE"},
        CpuInfoCase{"cpu-neoverse-v2", "ARM Neoverse-V2"},
        CpuInfoCase{"cpu-ampereone", "Ampere Ampere-1"},
        CpuInfoCase{"cpu-thunderx2", "Cavium ThunderX2 99xx"},
        CpuInfoCase{"cpu-kunpeng920", "HiSilicon Kunpeng-920"},
        CpuInfoCase{"cpu-oryon", "Qualcomm Oryon"}, CpuInfoCase{"apple", "Apple M1 Icestorm"},
        // A part that a generation of products shares has the generation's name.
        CpuInfoCase{"cpu-sdm660", "Qualcomm Kryo 2XX Gold"},
        CpuInfoCase{"cpu-apple-vm", "Apple (virtual CPU)"},
        // A known core before the 32-bit kernel's generic text, also where a
        // kernel before 3.8 writes the part after every processor block, or
        // (without SMP) no processor block at all.
        CpuInfoCase{"cpu-armv7", "ARM Cortex-A72"}, CpuInfoCase{"cpu-imx6q-3.0", "ARM Cortex-A9"},
        CpuInfoCase{"cpu-nexus5-3.4", "Qualcomm Krait"}, CpuInfoCase{"cpu-rpi1-3.6", "ARM ARM1176"},
        CpuInfoCase{"cpu-armv7-unknown", "ARMv7 Processor rev 0 (v7l)"},
        CpuInfoCase{"cpu-loongarch", "Loongson-3A5000"},
        // RISC-V: the kernel's model name first (SpacemiT's K1), else the core
        // by our table from uarch (StarFive's JH7110; a HiFive Unmatched's
        // older kernel, with SiFive's code name), else from the first core's
        // device tree compatible where the kernel writes no uarch (Sophgo's
        // SG2042).
        CpuInfoCase{"cpu-riscv", "SiFive U74-MC"},
        CpuInfoCase{"cpu-spacemit-k1", "Spacemit(R) X60"},
        CpuInfoCase{"cpu-hifive-unmatched", "SiFive U74"}, CpuInfoCase{"cpu-sg2042", "T-Head C920"},
        CpuInfoCase{"cpu-power9", "POWER9 (architected), altivec supported"},
        CpuInfoCase{"cpu-unknown-part", "ARM part 0xfff"},
        CpuInfoCase{"unknown-arm", "implementer 0x99 part 0x123"}, CpuInfoCase{"nvidia", ""}),
    [](const testing::TestParamInfo<CpuInfoCase>& info) {
        std::string name = info.param.machine;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c == '-' || c == '.'; }, '_');
        return name;
    });

TEST(CpuInfo, ArmCoresAreNamedFromTheirImplementerAndPart)
{
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"0x41", "0xd0c"}, "ARM Neoverse-N1"},
        {{"0x41", "0xd87"}, "ARM Cortex-A725"},
        {{"0x41", "0xd8f"}, "ARM Cortex-A320"},
        {{"0x41", "0xd90"}, "ARM C1-Premium"},
        {{"0x41", "0xd14"}, "ARM Cortex-R82AE"},
        {{"0x6d", "0xd49"}, "Microsoft Azure Cobalt 100"},
        {{"0x70", "0x662"}, "Phytium FTC662"},
        {{"0x4e", "0x010"}, "NVIDIA Olympus"},
        {{"0xc0", "0xac4"}, "Ampere Ampere-1a"},
        {{"0x48", "0xd02"}, "HiSilicon Kunpeng-920"},
        // Shared by Kryo 460, 465, 470, 485 and 495 (SM7125, QCS610, SC7180, SM8150...)
        {{"0x51", "0x804"}, "Qualcomm Kryo 4XX Gold"},
        {{"0x51", "0x805"}, "Qualcomm Kryo 4XX Silver"},
        {{"0x51", "0x802"}, "Qualcomm Kryo 3XX Gold"},
        {{"0x61", "0x005"}, "Apple A9/A9X Twister"},
        {{"0x61", "0x039"}, "Apple M2 Max/Ultra Avalanche"},
        {{"0x41", "d08"}, "ARM Cortex-A72"},
        {{"0x41", "0xfff"}, ""},
        {{"0x49", "0x001"}, "" /* an implementer without known cores */},
        {{"0x99", "0x001"}, ""},
        {{"0x41", "0xd08x"}, ""},
        {{"", ""}, ""},
    };
    for (const auto& [codes, name] : cases)
        EXPECT_EQ(armCoreName(codes.first, codes.second), name)
            << codes.first << ' ' << codes.second;
}

// Each core sits in its implementer's row, which names it, and no pair of
// implementer and part comes twice: the lookup finds every row as written.
TEST(ArmCores, EveryCoreHasItsImplementerAndNoPairComesTwice)
{
    std::set<unsigned long> implementers;
    std::size_t cores = 0;
    for (const ArmImplementer& implementer : armImplementers()) {
        ASSERT_NE(implementer.name, nullptr);
        EXPECT_NE(std::string(implementer.name), "");
        EXPECT_TRUE(implementers.insert(implementer.id).second) << implementer.name;
        EXPECT_EQ(armImplementer(implementer.id), &implementer) << implementer.name;
        std::set<unsigned long> parts;
        for (const ArmPart& part : implementer) {
            ASSERT_NE(part.name, nullptr) << implementer.name << " part " << part.id;
            EXPECT_NE(std::string(part.name), "");
            EXPECT_TRUE(parts.insert(part.id).second) << implementer.name << ' ' << part.name;
            EXPECT_EQ(armPart(implementer, part.id), &part) << implementer.name << ' ' << part.name;
            ++cores;
        }
    }
    EXPECT_GT(cores, 200u);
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

TEST(SmallFile, ReadsOnlyRegularFilesAndNeverBlocks)
{
    const TempTree tree;
    tree.fifo("/fifo");
    tree.directory("/directory");
    tree.file("/empty", "");
    EXPECT_FALSE(readFileStart(tree.root() + "/fifo", 10));
    EXPECT_FALSE(readFileStart(tree.root() + "/fifo", 10, "\n\n"));
    EXPECT_FALSE(readFileStart(tree.root() + "/directory", 10));
    EXPECT_FALSE(readFileStart("/dev/zero", 10)) << "a device is no machine file";
    EXPECT_EQ(readFileStart(tree.root() + "/empty", 10), std::string());
}

TEST(CpuInfo, FifosInPlaceOfTheProcessorFilesGiveNoName)
{
    const TempTree tree;
    tree.fifo("/proc/cpuinfo");
    tree.fifo("/proc/device-tree/model");
    EXPECT_EQ(readProcessorName(tree.root()), "");
}

// --- Memory

// sysfs as the kernel lays it out: a folder per memory block beside "power",
// and the block size in hexadecimal.
void memoryBlocks(const TempTree& tree, int blocks, const std::string& blockSize)
{
    const std::string folder = "/sys/devices/system/memory";
    for (int block = 0; block < blocks; ++block)
        tree.file(folder + "/memory" + std::to_string(block) + "/online", "1\n");
    tree.file(folder + "/power/autosuspend_delay_ms", "");
    for (const char* file : {"auto_online_blocks", "probe", "soft_offline_page", "uevent"})
        tree.file(folder + "/" + file, "");
    if (!blockSize.empty())
        tree.file(folder + "/block_size_bytes", blockSize);
}

// sysfs keeps a folder's link count at 2 plus its subfolders; so do ext4 and
// tmpfs, where the tests make their trees, but not every file system.
bool linksCountSubfolders(const TempTree& tree)
{
    tree.directory("/links/a");
    struct stat info {};
    return ::stat((tree.root() + "/links").c_str(), &info) == 0 && info.st_nlink == 3;
}

// The block size is one that kernels use, a power of two from 1 MiB to
// 64 GiB; anything else is not believed.
TEST(MemoryBlocks, TheBlockSizeIsBelievedOnlyWhereAKernelUsesIt)
{
    const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
        {"8000000\n", std::uint64_t{128} << 20},  // x86 and arm64, most machines
        {"80000000\n", std::uint64_t{2} << 30},   // x86 from 64 GB
        {"10000000\n", std::uint64_t{256} << 20}, // s390, POWER
        {"1\n", std::nullopt},
        {"1000\n", std::nullopt},
        {"3000000\n", std::nullopt}, // 48 MiB: no power of two
        {"0\n", std::nullopt},
        {"zz\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) {
        const TempTree tree;
        tree.file("/sys/devices/system/memory/block_size_bytes", text);
        EXPECT_EQ(memoryBlockBytes(tree.root()), bytes) << text;
    }
}

TEST(MemoryBlocks, AreCountedByOneStatOfTheirFolder)
{
    const TempTree tree;
    if (!linksCountSubfolders(tree))
        GTEST_SKIP() << "this file system does not count subfolders in a folder's links";
    memoryBlocks(tree, 192, "8000000\n");
    EXPECT_TRUE(memoryFolderHasPower(tree.root()));
    EXPECT_EQ(memoryBlockCount(tree.root(), true), 192u);
    const TempTree none;
    EXPECT_EQ(memoryBlockCount(none.root(), false), std::nullopt);
    none.file("/sys/devices/system/memory", "a file, not a folder");
    EXPECT_EQ(memoryBlockCount(none.root(), false), std::nullopt);
    const TempTree empty;
    empty.file("/sys/devices/system/memory/block_size_bytes", "8000000\n");
    EXPECT_EQ(memoryBlockCount(empty.root(), false), std::nullopt) << "no blocks";
}

// The firmware's memory map as x86 kernels show it: /sys/firmware/memmap/N
// with start, end (the range's last byte) and type, in e820's order.
struct MapEntry {
    std::uint64_t start;
    std::uint64_t end;
    const char* type;
};

void firmwareMap(const TempTree& tree, const std::vector<MapEntry>& entries)
{
    char text[32];
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const std::string entry = "/sys/firmware/memmap/" + std::to_string(n);
        std::snprintf(text, sizeof text, "0x%llx\n",
                      static_cast<unsigned long long>(entries[n].start));
        tree.file(entry + "/start", text);
        std::snprintf(text, sizeof text, "0x%llx\n",
                      static_cast<unsigned long long>(entries[n].end));
        tree.file(entry + "/end", text);
        tree.file(entry + "/type", std::string(entries[n].type) + "\n");
    }
}

constexpr std::uint64_t gib = std::uint64_t{1} << 30;
constexpr std::uint64_t mib = std::uint64_t{1} << 20;

// A desktop's map below 4 GiB: RAM up to the PCI hole, which the firmware
// takes from 0xba000000 on, with its reservations among it.
std::vector<MapEntry> belowFourGiB()
{
    return {
        {0x0, 0x9efff, "System RAM"},
        {0x9f000, 0xfffff, "Reserved"},
        {0x100000, 0x9a6fffff, "System RAM"},
        {0x9a700000, 0x9a7fffff, "Reserved"},
        {0x9a800000, 0xb7c7cfff, "System RAM"},
        {0xb7c7d000, 0xb8e5cfff, "Reserved"},
        {0xb8e5d000, 0xb8f1cfff, "ACPI Tables"},
        {0xb8f1d000, 0xb9b1cfff, "ACPI Non-volatile Storage"},
        {0xb9b1d000, 0xb9ffefff, "Reserved"},
        {0xb9fff000, 0xb9ffffff, "System RAM"},
        {0xba000000, 0xbfffffff, "Reserved"},
        {0xe0000000, 0xefffffff, "Reserved"},
        {0xfd000000, 0xffffffff, "Reserved"},
    };
}

// A device tree property of big-endian 32-bit cells.
std::string deviceTreeCells(const std::vector<std::uint32_t>& cells)
{
    std::string bytes;
    for (const std::uint32_t cell : cells) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(cell >> shift & 0xff);
    }
    return bytes;
}

// The machines whose RAM the seller states: the firmware's map, the memory
// blocks and the RAM the kernel counts, as those machines show them.
TEST(InstalledMemory, IsWhatTheSellerStates)
{
    // 64 GB on 2 GiB blocks: RAM to 0xba000000 and, remapped above 4 GiB, the
    // rest up to 65.1 GiB: blocks 0 to 32, 66 GiB by whole blocks.
    std::vector<MapEntry> desktop64 = belowFourGiB();
    desktop64.push_back({0x100000000, 0x1045ffffff, "System RAM"});
    std::vector<MapEntry> desktop128 = belowFourGiB();
    desktop128.push_back({0x100000000, 0x2045ffffff, "System RAM"});
    // An AMD server: 64 GB of DIMMs, and a 16 GB CXL module that the
    // firmware hands over as soft-reserved memory.
    std::vector<MapEntry> cxlServer = desktop64;
    cxlServer.push_back({0x1080000000, 0x147fffffff, "Soft Reserved"});
    // A 16 GB laptop on 128 MiB blocks, 512 MiB of it the graphics'.
    std::vector<MapEntry> laptop16 = belowFourGiB();
    laptop16.push_back({0x100000000, 0x43bffffff, "System RAM"});

    struct Case {
        const char* machine;
        std::vector<MapEntry> map;
        int blocks;
        const char* blockSize;
        std::uint64_t counted;
        int gigabytes;
        std::uint64_t bytes;
    };
    // The map below 4 GiB holds 0xb9b1d000 bytes of RAM.
    const std::vector<Case> cases = {
        {"64 GB desktop on 2 GiB blocks", desktop64, 33, "80000000\n", 62 * gib + 700 * mib, 64,
         0xffdb1d000},
        {"128 GB desktop on 2 GiB blocks", desktop128, 65, "80000000\n", 125 * gib + 500 * mib, 128,
         0x1ffdb1d000},
        {"64 + 16 GB CXL server on 2 GiB blocks", cxlServer, 41, "80000000\n", 62 * gib + 700 * mib,
         80, 0x13fdb1d000},
        {"16 GB laptop on 128 MiB blocks", laptop16, 132, "8000000\n", 15 * gib + 400 * mib, 16,
         0x3f3b1d000},
        {"a kernel without the firmware's map, 16 GB on 128 MiB blocks",
         {},
         128,
         "8000000\n",
         15 * gib + 400 * mib,
         16,
         16 * gib},
        {"an implausible block size", {}, 187, "1\n", 23 * gib, 23, 23 * gib},
        {"a block size of 4096", {}, 187, "1000\n", 23 * gib, 23, 23 * gib},
        {"a container: neither map nor blocks",
         {},
         0,
         "",
         23 * gib + 700 * mib,
         24,
         23 * gib + 700 * mib},
    };
    for (const Case& c : cases) {
        const TempTree tree;
        if (c.blocks && !linksCountSubfolders(tree))
            GTEST_SKIP() << "this file system does not count subfolders in a folder's links";
        firmwareMap(tree, c.map);
        if (c.blocks)
            memoryBlocks(tree, c.blocks, c.blockSize);
        MemoryLayout layout;
        layout.firmwareRam = firmwareRamBytes(tree.root());
        layout.blockBytes = memoryBlockBytes(tree.root());
        layout.blockCount = memoryBlockCount(tree.root(), memoryFolderHasPower(tree.root()));
        const std::uint64_t installed = installedMemoryBytes(layout, c.counted);
        EXPECT_EQ(std::nearbyint(static_cast<double>(installed) / gib), c.gigabytes) << c.machine;
        EXPECT_EQ(installed, c.bytes) << c.machine;
        EXPECT_GE(installed, c.counted) << c.machine << ": never below the kernel's count";
    }
}

// Boards without memory blocks or a firmware map: the device tree's memory
// nodes hold the RAM. A Raspberry Pi 4 with 8 GB, as its firmware writes them
// (two address cells, one size cell), and an arm64 board with two size cells.
TEST(InstalledMemory, OnDeviceTreeBoardsIsTheMemoryNodesRam)
{
    const auto cellBytes = [](std::initializer_list<std::uint32_t> cells) {
        std::string bytes;
        for (const std::uint32_t cell : cells) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>(cell >> shift & 0xff);
        }
        return bytes;
    };
    {
        const TempTree tree;
        tree.file("/proc/device-tree/#address-cells", cellBytes({2}));
        tree.file("/proc/device-tree/#size-cells", cellBytes({1}));
        tree.file("/proc/device-tree/memory@0/device_type", std::string("memory\0", 7));
        tree.file("/proc/device-tree/memory@0/reg",
                  cellBytes({0x0, 0x0, 0x3b400000, 0x0, 0x40000000, 0xbc000000, 0x1, 0x0,
                             0x80000000, 0x1, 0x80000000, 0x80000000}));
        tree.file("/proc/device-tree/model", std::string("Raspberry Pi 4 Model B Rev 1.4\0", 31));
        MemoryLayout layout;
        layout.deviceTreeRam = deviceTreeRamBytes(tree.root());
        EXPECT_EQ(layout.deviceTreeRam, std::uint64_t{8052} * mib);
        EXPECT_EQ(std::nearbyint(
                      static_cast<double>(installedMemoryBytes(layout, 7 * gib + 600 * mib)) / gib),
                  8);
    }
    {
        const TempTree tree;
        tree.file("/proc/device-tree/#address-cells", cellBytes({2}));
        tree.file("/proc/device-tree/#size-cells", cellBytes({2}));
        tree.file("/proc/device-tree/memory@0/device_type", std::string("memory\0", 7));
        tree.file("/proc/device-tree/memory@0/reg",
                  cellBytes({0x0, 0x0, 0x0, 0xf0000000, 0x1, 0x0, 0x3, 0x0}));
        tree.file("/proc/device-tree/memory@400000000/device_type", std::string("memory\0", 7));
        tree.file("/proc/device-tree/memory@400000000/status", std::string("disabled\0", 9));
        tree.file("/proc/device-tree/memory@400000000/reg", cellBytes({0x4, 0x0, 0x1, 0x0}));
        EXPECT_EQ(deviceTreeRamBytes(tree.root()), std::uint64_t{0xf0000000} + 12 * gib)
            << "a disabled node is none of the RAM";
    }
    const TempTree none;
    EXPECT_EQ(deviceTreeRamBytes(none.root()), 0u);
    EXPECT_EQ(firmwareRamBytes(none.root()), 0u);
}

// Ranges that overlap (no kernel writes them) hold their bytes once, in the
// firmware's map and in the device tree alike.
TEST(InstalledMemory, OverlappingRangesCountOnce)
{
    const TempTree map;
    firmwareMap(map, {{0x100000000, 0x1ffffffff, "System RAM"},
                      {0x180000000, 0x27fffffff, "System RAM"},
                      {0x0, 0x9efff, "System RAM"},
                      {0x100000000, 0x1ffffffff, "System RAM"}});
    EXPECT_EQ(firmwareRamBytes(map.root()), 6 * gib + 0x9f000);

    const TempTree tree;
    tree.file("/proc/device-tree/#address-cells", deviceTreeCells({2}));
    tree.file("/proc/device-tree/#size-cells", deviceTreeCells({2}));
    tree.file("/proc/device-tree/memory@0/device_type", std::string("memory\0", 7));
    tree.file(
        "/proc/device-tree/memory@0/reg",
        deviceTreeCells({0x0, 0x80000000, 0x0, 0x80000000, 0x0, 0xc0000000, 0x0, 0x80000000}));
    tree.file("/proc/device-tree/memory@80000000/device_type", std::string("memory\0", 7));
    tree.file("/proc/device-tree/memory@80000000/reg",
              deviceTreeCells({0x0, 0x80000000, 0x0, 0x40000000}));
    EXPECT_EQ(deviceTreeRamBytes(tree.root()), 3 * gib);
}

// The rules between the sources, one case each, compared in bytes.
TEST(InstalledMemory, EachRuleHolds)
{
    const auto node = [](const TempTree& tree, const std::string& name,
                         const std::vector<std::uint32_t>& reg, const char* status) {
        tree.file("/proc/device-tree/" + name + "/device_type", std::string("memory\0", 7));
        tree.file("/proc/device-tree/" + name + "/reg", deviceTreeCells(reg));
        if (status)
            tree.file("/proc/device-tree/" + name + "/status", std::string(status) + '\0');
    };
    {
        // Without cell counts, two address cells and one size cell.
        const TempTree tree;
        node(tree, "memory@0", {0x0, 0x0, 0x40000000}, nullptr);
        node(tree, "memory@80000000", {0x0, 0x80000000, 0x20000000}, "ok");
        node(tree, "memory@c0000000", {0x0, 0xc0000000, 0x10000000}, "okay");
        node(tree, "memory@e0000000", {0x0, 0xe0000000, 0x10000000}, "fail");
        EXPECT_EQ(deviceTreeRamBytes(tree.root()), gib + gib / 2 + gib / 4)
            << "\"ok\" and \"okay\" count, \"fail\" does not";
    }
    {
        const TempTree tree;
        firmwareMap(tree, {{0x0, 0x7fffffffffffffff, "System RAM"},
                           {0x8000000000000000, ~0ull, "System RAM"}});
        EXPECT_EQ(firmwareRamBytes(tree.root()), 0u) << "more than 64 bits hold";
    }
    MemoryLayout both;
    both.firmwareRam = 16 * gib;
    both.deviceTreeRam = 8 * gib;
    both.blockCount = 200;
    both.blockBytes = 128 * mib;
    EXPECT_EQ(installedMemoryBytes(both, 15 * gib), 16 * gib) << "the firmware's map first";
    both.firmwareRam = 0;
    EXPECT_EQ(installedMemoryBytes(both, 7 * gib), 8 * gib) << "then the device tree";
    both.deviceTreeRam = 0;
    EXPECT_EQ(installedMemoryBytes(both, 24 * gib), 25 * gib) << "then the blocks";
    EXPECT_EQ(installedMemoryBytes(both, 26 * gib), 26 * gib) << "never below the kernel's count";
}

// The memory modules of real machines, as udev keeps them for every user
// (tests/fixtures/linux/dmi, made from the machines' dmidecode output by
// tools/fixtures/dmi-memory-record.sh): the present DRAM devices, in bytes.
TEST(MemoryModules, AddUpToWhatTheSellerStates)
{
    const struct {
        const char* machine;
        std::uint64_t gibibytes;
    } machines[] = {
        {"lenovo-ideapad-flex-5-14are05", 8}, // 2 x 4 GB, Ryzen 4500U
        {"asrock-a320m-hdv-a8-9600", 8},      // 1 x 8 GB, A8-9600
        {"supermicro-x11dpg-ot", 384},        // 12 x 32 GB
        {"dell-xps-15-9510", 32},
        {"intel-s4600lh", 512},               // 32 x 16 GB
        {"qemu-standard-pc", 8},              // QEMU's SMBIOS: one device of the guest's RAM
        {"supermicro-x8sax", 12},             // and a 4 MB flash device
        {"supermicro-sys-2029u-optane", 128}, // and 8 x 126 GiB of persistent memory
        {"lenovo-thinkpad-t14-gen1", 40},     // 8 GB soldered, 32 GB in the slot
        {"apple-macbookpro1-1", 2},
        {"intel-nuc5i5ryh", 8},
        {"dell-optiplex-7010", 24},
        {"framework-laptop-13", 32},
        {"dell-poweredge-1950", 16},
        {"gigabyte-x570-aorus-elite", 32},
        {"asus-rog-flow-x13", 16},
        {"hp-compaq-4000-pro", 6}, // and a 2 MB system ROM
        {"lenovo-thinkpad-x1-carbon-2", 8},
        {"hpe-proliant-dl20-gen10-plus", 32},
    };
    for (const auto& m : machines) {
        EXPECT_EQ(memoryModulesBytes(fixtures + "/dmi/" + m.machine), m.gibibytes * gib)
            << m.machine;
    }
    // A firmware that calls its DDR4 modules NVDIMM-F lists no DRAM: the
    // rule below stands. Without the file (a container, no udev), nothing.
    EXPECT_EQ(memoryModulesBytes(fixtures + "/dmi/gitstar-gdc-1461"), std::nullopt);
    const TempTree none;
    EXPECT_EQ(memoryModulesBytes(none.root()), std::nullopt);
    // Each rule on its own: a flash device of a module's size, a small one
    // that claims to be DRAM.
    const TempTree odd;
    odd.file("/run/udev/data/+dmi:id",
             "I:5131820\nE:MEMORY_DEVICE_0_SIZE=8589934592\nE:MEMORY_DEVICE_0_TYPE=DDR4\n"
             "E:MEMORY_DEVICE_1_SIZE=67108864\nE:MEMORY_DEVICE_1_TYPE=Flash\n"
             "E:MEMORY_DEVICE_2_SIZE=4194304\nE:MEMORY_DEVICE_2_TYPE=DDR4\n"
             "E:MEMORY_DEVICE_3_PRESENT=0\nE:MEMORY_ARRAY_NUM_DEVICES=4\nV:1\n");
    EXPECT_EQ(memoryModulesBytes(odd.root()), 8 * gib);
}

// The modules before the firmware's map where graphics share the RAM or the
// PCI hole is not remapped, never below the map, and not where they list
// more than twice what the map holds.
TEST(MemoryModules, ComeFirstWhenPlausible)
{
    const struct {
        const char* machine;
        std::uint64_t firmwareRam; // as the machine's map holds it
        std::uint64_t counted;
        std::uint64_t installed;
    } cases[] = {
        {"lenovo-ideapad-flex-5-14are05", 7 * gib + 379 * mib, 7 * gib, 8 * gib},
        {"asrock-a320m-hdv-a8-9600", 6 * gib + 963 * mib, 6 * gib + 500 * mib, 8 * gib},
        {"supermicro-x11dpg-ot", 382 * gib + 676 * mib, 376 * gib, 384 * gib},
        {"qemu-standard-pc", 8 * gib + 1 * mib, 7 * gib + 800 * mib, 8 * gib + 1 * mib},
        {"intel-s4600lh", 200 * gib, 190 * gib, 200 * gib},
    };
    for (const auto& c : cases) {
        MemoryLayout layout;
        layout.moduleRam = memoryModulesBytes(fixtures + "/dmi/" + c.machine);
        layout.firmwareRam = c.firmwareRam;
        EXPECT_EQ(installedMemoryBytes(layout, c.counted), c.installed) << c.machine;
    }
}

// A reg of many pairs is read whole, and one longer than any board's is not
// believed: no part of it stands for the memory.
TEST(InstalledMemory, ALongRegIsReadWholeOrNotAtAll)
{
    const auto board = [](std::size_t pairs) {
        std::vector<std::uint32_t> cells;
        for (std::size_t n = 0; n < pairs; ++n) {
            const std::uint64_t address = n * 32 * mib;
            cells.insert(cells.end(), {static_cast<std::uint32_t>(address >> 32),
                                       static_cast<std::uint32_t>(address), 0x0, 0x1000000});
        }
        auto tree = std::make_unique<TempTree>();
        tree->file("/proc/device-tree/#address-cells", deviceTreeCells({2}));
        tree->file("/proc/device-tree/#size-cells", deviceTreeCells({2}));
        tree->file("/proc/device-tree/memory@0/device_type", std::string("memory\0", 7));
        tree->file("/proc/device-tree/memory@0/reg", deviceTreeCells(cells));
        return tree;
    };
    EXPECT_EQ(deviceTreeRamBytes(board(1024)->root()), 16 * gib) << "1,024 pairs of 16 MiB";
    EXPECT_EQ(deviceTreeRamBytes(board(4096)->root()), 0u) << "a reg of 64 KiB";
}

// The firmware's RAM is kept, whole, with the block count it was read at, and
// read again only when the count changes; threads get whole records.
TEST(KeptPerKey, ReadsAgainOnlyWhenTheKeyChanges)
{
    Zelvan::Util::KeptPerKey kept;
    int reads = 0;
    const auto read = [&](std::uint64_t value) {
        return [&reads, value] {
            ++reads;
            return value;
        };
    };
    const std::uint64_t odd = 16 * gib - 0x2000 + 0x3ff; // not whole KiB
    EXPECT_EQ(kept.get(33, read(odd)), odd);
    EXPECT_EQ(kept.get(33, read(0)), odd);
    EXPECT_EQ(reads, 1);
    const std::uint64_t huge = ~std::uint64_t{0} - 14;
    EXPECT_EQ(kept.get(34, read(huge)), huge);
    EXPECT_EQ(kept.get(34, read(0)), huge);
    EXPECT_EQ(reads, 2);

    Zelvan::Util::KeptPerKey shared;
    constexpr int threadCount = 8;
    std::vector<std::thread> threads;
    threads.reserve(threadCount);
    std::atomic<int> torn{0};
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&shared, &torn, t] {
            for (std::uint64_t i = 0; i < 2000; ++i) {
                const std::uint64_t key = (i + t) % 3;
                if (shared.get(key, [key] { return key * 1000 + 7; }) != key * 1000 + 7)
                    ++torn;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(torn.load(), 0);
}

// Cores by their compatibles and, where those are missing, by their
// vendor's and architecture's IDs; nothing for what the table does not know.
TEST(RiscvCores, AreNamedByCompatibleElseByTheirIds)
{
    struct Case {
        const char* compatible;
        const char* vendorId;
        const char* architectureId;
        const char* name;
    };
    const Case cases[] = {
        // Every row of the table, each by its whole compatible: no row is a
        // prefix of another's ("sifive,u74" is no U74-MC, "sifive,u54" no U54-MC).
        {"sifive,u74-mc", "0x489", "0x8000000000000007", "SiFive U74-MC"},
        {"sifive,u74", "", "", "SiFive U74"},
        {"sifive,u54-mc", "", "", "SiFive U54-MC"},
        {"sifive,u54", "", "", "SiFive U54"},
        {"sifive,e51", "", "", "SiFive E51"},
        {"sifive,p550", "", "", "SiFive P550"},
        {"sifive,x280", "", "", "SiFive X280"},
        {"thead,c908", "", "", "T-Head C908"},
        {"thead,c910", "", "", "T-Head C910"},
        {"thead,c920", "", "", "T-Head C920"},
        {"sifive,u7", "", "", ""},
        {"thead,c9", "", "", ""},
        {"sifive,bullet0", "", "", "SiFive U74"},
        {"", "0x489", "0x8000000000000007", "SiFive U74"},
        {"thead,c906", "0x5b7", "0x0", "T-Head C906"},
        {"", "0x5b7", "0x0", ""}, // T-Head's IDs tell no core apart
        {"spacemit,x60", "0x710", "0x8000000058000001", "SpacemiT X60"},
        {"andestech,ax45mp", "0x31e", "0x8000000000008a45", "Andes AX45MP"},
        {"sifive,unknown", "", "", ""},
        {"riscv", "", "", ""},
        {"", "0x999", "0x1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(riscvCoreName(c.compatible, c.vendorId, c.architectureId), c.name)
            << c.compatible << " " << c.vendorId << " " << c.architectureId;
}

// --- Graphics

// Machines laid out as the kernel lays out sysfs: /sys/class/drm/cardN links
// into /sys/devices, and each card's device links to the device it hangs off.
TEST(DrmDevices, NamesTheBootDisplayDevice)
{
    const std::pair<const char*, const char*> cases[] = {
        {"nvidia", "NVIDIA Corporation GP104 [GeForce GTX 1080]"},
        // card1 is the boot display, its pci.ids is hwdata's.
        {"two-cards", "Advanced Micro Devices, Inc. [AMD/ATI] Ellesmere [Radeon RX "
                      "470/480/570/570X/580/580X/590]"},
        // Without boot_vga the lowest-numbered PCI card; the platform card1
        // does not hide it. No pci.ids.
        {"no-boot-vga", "PCI 1234:1111"},
        // The card hangs off a virtio device, whose parent is the PCI device.
        {"virtio-gpu", "Red Hat, Inc. Virtio 1.0 GPU"},
        // No PCI device: the driver and the device tree's name for it.
        {"vc4", "vc4-drm (brcm,bcm2711-vc5)"},
        // Raspberry Pi: the card with connectors, not the render-only v3d,
        // whichever number each got at boot; RP1 on PCIe is no display.
        {"rpi4-v3d-first", "vc4-drm (brcm,bcm2711-vc5)"},
        {"rpi4-vc4-first", "vc4-drm (brcm,bcm2711-vc5)"},
        {"rpi5", "vc4-drm (brcm,bcm2712-vc6)"},
        // A display engine whose driver's name says nothing: the SoC's.
        {"tegra210", "NVIDIA Tegra X1"},
        {"mt8183", "MediaTek MT8183"},
        // Hyper-V's first generation: the card is on VMBus, the boot display
        // is the emulated PCI VGA device.
        {"hyperv-gen1", "Microsoft Corporation Hyper-V virtual VGA"},
        // The same with a GPU through Hyper-V's virtual PCI, whose boot_vga is
        // 0 (a compute GPU with no card): the boot display stays the answer.
        {"hyperv-gen1-gpu", "Microsoft Corporation Hyper-V virtual VGA"},
        // Behind USB: the xHCI controller above it is no display.
        {"usb-adapter", "udl"},
        // simpledrm keeps card0; the real card comes after it.
        {"simpledrm", "NVIDIA Corporation AD102 [GeForce RTX 4090]"},
        // udev's record names the device; there is no pci.ids.
        {"udev", "Intel Corporation CoffeeLake-S GT2 [UHD Graphics 630]"},
        {"x86", ""},
    };
    for (const auto& [fixture, model] : cases)
        EXPECT_EQ(gpuModel(fixtures + "/" + fixture), model) << fixture;
}

TEST(DrmDevices, ReportsThePciDeviceAndItsSlot)
{
    const std::optional<DisplayDevice> virtio = bootDisplayDevice(fixtures + "/virtio-gpu");
    ASSERT_TRUE(virtio && virtio->pci);
    EXPECT_EQ(virtio->pci->id.vendor, 0x1af4);
    EXPECT_EQ(virtio->pci->id.device, 0x1050);
    EXPECT_EQ(virtio->pci->slot, "0000:00:01.0");
    EXPECT_FALSE(bootDisplayDevice(fixtures + "/x86"));
}

// A record of udev's names the device only with both its names, and only
// through a slot name that stays in udev's directory.
TEST(DrmDevices, FallsBackFromUdevsRecordToPciIds)
{
    const auto machine = [](const std::string& slot, const std::string& record) {
        auto tree = std::make_unique<TempTree>();
        const std::string device = "/sys/devices/pci0000:00/" + slot;
        tree->directory(device + "/drm/card0");
        tree->directory("/sys/class/drm");
        std::filesystem::create_symlink("../../devices/pci0000:00/" + slot + "/drm/card0",
                                        tree->root() + "/sys/class/drm/card0");
        std::filesystem::create_symlink("../../../" + slot,
                                        tree->root() + device + "/drm/card0/device");
        tree->file(device + "/uevent", "PCI_ID=10DE:1B80\nPCI_SLOT_NAME=" + slot + "\n");
        tree->file(device + "/boot_vga", "1\n");
        tree->file("/run/udev/data/+pci:" + slot, record);
        return tree;
    };
    const std::string numeric = "PCI 10de:1b80";
    EXPECT_EQ(
        gpuModel(machine("0000:01:00.0", "E:ID_VENDOR_FROM_DATABASE=NVIDIA Corporation\n")->root()),
        numeric)
        << "a vendor alone";
    EXPECT_EQ(gpuModel(machine("0000:01:00.0", "")->root()), numeric) << "an empty record";
    EXPECT_EQ(
        gpuModel(machine("0000:01:00.0", "E:ID_VENDOR_FROM_DATABASE=NVIDIA Corporation\n"
                                         "E:ID_MODEL_FROM_DATABASE=GP104 [GeForce GTX 1080]\n")
                     ->root()),
        "NVIDIA Corporation GP104 [GeForce GTX 1080]");
}

TEST(DrmDevices, FifosInTheDeviceTreeNeitherBlockNorCount)
{
    for (const char* file : {"uevent", "boot_vga"}) {
        const TempTree tree;
        const std::string device = "/sys/class/drm/card0/device";
        tree.directory(device);
        tree.file(device + "/uevent", "PCI_ID=10DE:1B80\nPCI_SLOT_NAME=0000:01:00.0\n");
        std::filesystem::remove(tree.root() + device + "/" + file);
        tree.fifo(device + "/" + file);
        const std::string model = gpuModel(tree.root());
        EXPECT_EQ(model, file == std::string("uevent") ? "" : "PCI 10de:1b80") << file;
    }
}

struct PciCase {
    std::uint16_t vendor;
    std::uint16_t device;
    const char* vendorName;
    const char* deviceName;
};

TEST(PciIds, FindsVendorsAndDevicesByBinarySearch)
{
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
        const std::optional<PciNames> names =
            findPciNamesInFile(fixtures + "/pci.ids", {c.vendor, c.device});
        ASSERT_TRUE(names);
        EXPECT_EQ(names->vendor, c.vendorName) << std::hex << c.vendor << ":" << c.device;
        EXPECT_EQ(names->device, c.deviceName) << std::hex << c.vendor << ":" << c.device;
    }
    EXPECT_FALSE(findPciNamesInFile(fixtures + "/missing.ids", {0x10de, 0x1b80}));
    const TempTree tree;
    tree.file("/no-line-end.ids", "10de  No line end");
    EXPECT_EQ(findPciNamesInFile(tree.root() + "/no-line-end.ids", {0x10de, 0})->vendor,
              "No line end");
}

// Only a regular, non-empty pci.ids counts; otherwise the next one is asked.
TEST(PciIds, TheNextDatabaseIsAskedWhenOneIsNoUsableFile)
{
    const std::pair<const char*, std::function<void(const TempTree&)>> cases[] = {
        {"empty file", [](const TempTree& t) { t.file("/usr/share/misc/pci.ids", ""); }},
        {"directory", [](const TempTree& t) { t.directory("/usr/share/misc/pci.ids"); }},
        {"FIFO", [](const TempTree& t) { t.fifo("/usr/share/misc/pci.ids"); }},
    };
    for (const auto& [what, make] : cases) {
        const TempTree tree;
        make(tree);
        tree.file("/usr/share/hwdata/pci.ids", fileText(fixtures + "/pci.ids"));
        EXPECT_EQ(describePciDevice(tree.root(), {0x10de, 0x1b80}),
                  "NVIDIA Corporation GP104 [GeForce GTX 1080]")
            << what;
    }
}

// Files that are not laid out as pci.ids: a search gives up after a bounded
// number of bytes and names the device by its numbers, as when it is not listed.
TEST(PciIds, AFileThatIsNoDatabaseNamesNothing)
{
    const std::string database = fileText(fixtures + "/pci.ids");
    const std::pair<const char*, std::string> cases[] = {
        {"a 4 MB comment line first", "# " + std::string(4 << 20, 'x') + "\n" + database},
        {"a 4 MB line among the vendors", database.substr(0, database.find("10de  ")) + "# " +
                                              std::string(4 << 20, 'x') + "\n" +
                                              database.substr(database.find("10de  "))},
        {"1.3 MB of NULs", std::string(1362280, '\0')},
        {"4 MB in one line", std::string(4 << 20, '1')},
    };
    for (const auto& [what, text] : cases) {
        const TempTree tree;
        tree.file("/usr/share/misc/pci.ids", text);
        EXPECT_EQ(describePciDevice(tree.root(), {0x10de, 0x1b80}), "PCI 10de:1b80") << what;
    }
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

    const auto expectNames = [&](PciId pci, const std::string& vendorName,
                                 const std::string& deviceName) {
        const std::optional<PciNames> inFile = findPciNamesInFile(path, pci);
        ASSERT_TRUE(inFile);
        EXPECT_EQ(inFile->vendor, vendorName) << std::hex << pci.vendor << ":" << pci.device;
        EXPECT_EQ(inFile->device, deviceName) << std::hex << pci.vendor << ":" << pci.device;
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

std::size_t openDescriptors()
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

TEST(LinuxReaders, LeaveNoDescriptorOpen)
{
    const TempTree fifos;
    fifos.fifo("/etc/os-release");
    fifos.fifo("/proc/cpuinfo");
    const std::string machines[] = {
        "nvidia", "two-cards", "no-boot-vga", "virtio-gpu", "vc4", "usb-adapter", "simpledrm",
        "udev",   "flatpak",   "rpi4",        "apple",      "x86", "hyperv-gen1", "cpu-loongarch"};
    const std::size_t before = openDescriptors();
    for (int round = 0; round < 10; ++round) {
        for (const std::string& machine : machines) {
            const std::string root = fixtures + '/' + machine;
            gpuModel(root);
            readOsRelease(root);
            readProcessorName(root);
        }
        readOsRelease(fifos.root());
        readProcessorName(fifos.root());
    }
    EXPECT_EQ(openDescriptors(), before);
}

// --- Kernel

TEST(Kernel, MachineNamesGiveTheOperatingSystemsBits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x86_64", "64"}, {"aarch64", "64"}, {"ppc64le", "64"}, {"riscv64", "64"},
        {"s390x", "64"},  {"i686", "32"},    {"armv7l", "32"},  {"", ""},
    };
    for (const auto& [machine, bits] : cases)
        EXPECT_EQ(osBitsOfKernelMachine(machine), bits) << machine;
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
                         "if [ -f $f ] && [ -s $f ]; then . $f; printf %s \"" +
                         field + "\"; break; fi; done");
}

// The firmware's map of RAM as the shell totals it, where the kernel shows
// one; else lsmem's total of the memory blocks; else the kernel's MemTotal.
// Never below MemTotal, and the same in gigabytes as lsmem's blocks where
// they are small.
TEST(ThisMachine, MemoryIsTheFirmwaresRamPlusSwap)
{
    const std::string map =
        commandOutput("for d in /sys/firmware/memmap/*; do [ -f \"$d/type\" ] || continue; "
                      "case $(cat \"$d/type\") in 'System RAM'|'Soft Reserved') "
                      "echo $(( $(cat \"$d/end\") - $(cat \"$d/start\") + 1 ));; esac; done | "
                      "awk '{ s += $1 } END { if (NR) printf \"%.0f\", s }'");
    const std::string online = commandOutput(
        "lsmem -b --summary=only 2>/dev/null | sed -n 's/^Total online memory: *//p'");
    const std::string offline = commandOutput(
        "lsmem -b --summary=only 2>/dev/null | sed -n 's/^Total offline memory: *//p'");
    const std::uint64_t blocks = online.empty() ? 0 : std::stoull(online) + std::stoull(offline);
    const std::uint64_t counted = meminfoBytes("MemTotal");
    const std::uint64_t rule = std::max<std::uint64_t>(!map.empty() ? std::stoull(map)
                                                       : blocks     ? blocks
                                                                    : counted,
                                                       counted);
    // The present DRAM modules of udev's record, where it has one.
    const std::string modules = commandOutput(
        "awk -F'[_=]' '/^E:MEMORY_DEVICE_[0-9]+_SIZE=/ { size[$3] = $NF } "
        "/^E:MEMORY_DEVICE_[0-9]+_(MEMORY_TECHNOLOGY|TYPE)=/ && /NVDIMM|persistent|non-volatile/ "
        "{ nv[$3] = 1 } END { for (d in size) if (!nv[d] && size[d] >= 33554432) s += size[d]; "
        "if (s) printf \"%.0f\", s }' /run/udev/data/+dmi:id 2>/dev/null");
    const std::uint64_t moduleRam = modules.empty() ? 0 : std::stoull(modules);
    const std::uint64_t installed =
        moduleRam && moduleRam / 2 <= rule ? std::max(moduleRam, rule) : rule;
    EXPECT_EQ(physicalMemoryBytes(), installed) << (moduleRam      ? "the modules"
                                                    : !map.empty() ? "the firmware's map"
                                                                   : "lsmem");
    EXPECT_EQ(virtualMemoryBytes(), installed + meminfoBytes("SwapTotal"));
    EXPECT_GE(physicalMemoryBytes(), counted);
    const std::string blockSize = commandOutput("lsmem --summary=only 2>/dev/null | "
                                                "sed -n 's/^Memory block size: *//p'");
    if (!moduleRam && blocks && blockSize == "128M") {
        EXPECT_EQ(std::nearbyint(static_cast<double>(physicalMemoryBytes()) / (1 << 30)),
                  std::nearbyint(static_cast<double>(blocks) / (1 << 30)));
    }
}

TEST(ThisMachine, OperatingSystemMatchesGetconfAndTheShellsReadingOfOsRelease)
{
    EXPECT_EQ(osBits(), commandOutput("getconf LONG_BIT"));
    EXPECT_EQ(osName(), osReleaseField("${PRETTY_NAME:-${NAME:-Linux}}"));
    EXPECT_EQ(osVersion(), osReleaseField("${VERSION_ID:-${BUILD_ID:-$(uname -r)}}"));
    EXPECT_EQ(osEdition(), osReleaseField("$VARIANT"));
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
