// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The Linux readers through reads that stop short and are interrupted, as on
// FUSE and network file systems: every fact comes out as it does through
// whole reads. This program's own read and pread stand in for the C
// library's, for every caller in the process.

#include "linux/CpuInfo_p.h"
#include "linux/DrmDevices_p.h"
#include "linux/OsRelease_p.h"
#include "linux/PciIds_p.h"
#include "linux/SmallFile_p.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

std::atomic<bool> armed{false};
std::atomic<unsigned> shortReads{0};
std::atomic<std::size_t> bytesRead{0};
// While counting, the reads made and those that came back empty.
std::atomic<bool> counting{false};
std::atomic<unsigned> reads{0};
std::atomic<unsigned> emptyReads{0};

// While armed, every other call is interrupted and the rest return at most
// three bytes.
bool cutShort(std::size_t& size)
{
    static std::atomic<unsigned> calls{0};
    if (!armed)
        return false;
    if (calls++ % 2 == 0) {
        errno = EINTR;
        return true;
    }
    if (size > 3) {
        size = 3;
        ++shortReads;
    }
    return false;
}

} // namespace

extern "C" ssize_t read(int file, void* buffer, std::size_t size)
{
    if (cutShort(size))
        return -1;
    const ssize_t got = ::syscall(SYS_read, file, buffer, size);
    if (armed && got > 0)
        bytesRead += static_cast<std::size_t>(got);
    if (counting) {
        ++reads;
        if (got == 0)
            ++emptyReads;
    }
    return got;
}

extern "C" ssize_t pread(int file, void* buffer, std::size_t size, off_t offset)
{
    if (cutShort(size))
        return -1;
    return ::syscall(SYS_pread64, file, buffer, size, offset);
}

extern "C" ssize_t pread64(int file, void* buffer, std::size_t size, off_t offset)
{
    return pread(file, buffer, size, offset);
}

namespace {

using namespace Zelvan::Util::Native::Linux;

const std::string fixtures = ZELVAN_LINUX_FIXTURES;

struct Reader {
    const char* name;
    std::function<std::string()> read;
    // What the reader needs of this machine, or nothing: without it the case
    // is skipped.
    bool (*available)() = nullptr;
};

bool hasPciIds()
{
    for (const char* path :
         {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids", "/usr/share/pci.ids"})
        if (std::filesystem::is_regular_file(path) && std::filesystem::file_size(path) > 0)
            return true;
    return false;
}

void PrintTo(const Reader& reader, std::ostream* out)
{
    *out << reader.name;
}

std::string osFacts(const std::string& root)
{
    const std::optional<OsRelease> release = readOsRelease(fixtures + root);
    return nameOf(release) + " | " + versionOf(release) + " | " + editionOf(release);
}

const Reader readers[] = {
    {"OsReleaseOfAFlatpakHost", [] { return osFacts("/flatpak"); }},
    {"OsReleaseUnderUsrLib", [] { return osFacts("/usr-lib-only"); }},
    {"X86ProcessorBlock", [] { return readProcessorName(fixtures + "/x86"); }},
    {"ArmProcessorBlock", [] { return readProcessorName(fixtures + "/rpi4"); }},
    {"GpuFromPciIds", [] { return gpuModel(fixtures + "/nvidia"); }},
    {"GpuFromUdevsRecord", [] { return gpuModel(fixtures + "/udev"); }},
    {"GpuOfTwoCards", [] { return gpuModel(fixtures + "/two-cards"); }},
    {"GpuBehindVirtio", [] { return gpuModel(fixtures + "/virtio-gpu"); }},
    {"PciIdsOfThisMachine",
     [] {
         return describePciDevice("", PciId{0x10de, 0x1b80});
     },
     hasPciIds},
};

class ShortReads : public testing::TestWithParam<Reader> {
protected:
    void TearDown() override { armed = false; }
};

INSTANTIATE_TEST_SUITE_P(Readers, ShortReads, testing::ValuesIn(readers),
                         [](const testing::TestParamInfo<Reader>& info) {
                             return std::string(info.param.name);
                         });

// cpuinfo whose first block ends with its blank line split between two
// three-byte reads, with hundreds of blocks after it, and the first processor
// the biggest: the reader still sees the block end there, and reads no
// further.
TEST(ShortReadsOfCpuInfo, StopAtABlankLineSplitAcrossTwoReads)
{
    std::string block = "processor\t: 0\nBogoMIPS\t: 108.00\n"
                        "Features\t: fp asimd evtstrm crc32 cpuid\n"
                        "CPU implementer\t: 0x41\nCPU architecture: 8\nCPU variant\t: 0x0\n"
                        "CPU part\t: 0xd08\nCPU revision\t: 3\n";
    // The block's last line end sits at the end of one read, the blank
    // line's at the start of the next.
    while (block.size() % 3 != 0)
        block.insert(block.find("cpuid") + 5, " ");
    std::string text = block + "\n";
    for (int cpu = 1; cpu < 500; ++cpu)
        text += "processor\t: " + std::to_string(cpu) + "\nCPU part\t: 0xd03\n\n";

    std::string folder = (std::filesystem::temp_directory_path() / "zelvan-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    std::filesystem::create_directories(folder + "/proc");
    std::ofstream(folder + "/proc/cpuinfo", std::ios::binary) << text;
    // The first processor is the biggest, so its block decides.
    std::filesystem::create_directories(folder + "/sys/devices/system/cpu/cpu0");
    std::ofstream(folder + "/sys/devices/system/cpu/cpu0/cpu_capacity") << "1024\n";

    bytesRead = 0;
    armed = true;
    const std::string name = readProcessorName(folder);
    armed = false;
    std::filesystem::remove_all(folder);

    EXPECT_EQ(name, "ARM Cortex-A72");
    const std::size_t capacity = 5; // "1024\n"
    EXPECT_LE(bytesRead, block.size() + 3 + capacity) << "of " << text.size() << " bytes";
}

TEST_P(ShortReads, GiveTheFactsThatWholeReadsGive)
{
    if (GetParam().available && !GetParam().available())
        GTEST_SKIP() << "what this reader needs is not on this machine";
    const std::string whole = GetParam().read();
    ASSERT_FALSE(whole.empty());

    shortReads = 0;
    armed = true;
    const std::string cut = GetParam().read();
    armed = false;

    EXPECT_GT(shortReads, 0u) << "the reads went through the shim";
    EXPECT_EQ(cut, whole);
}

// A small regular file is read in one call: its end is the size fstat gave,
// not an empty read after it. A file that procfs sizes 0 still reads to its
// empty read.
TEST(WholeReads, StopAtTheSizeFstatGave)
{
    std::string folder = (std::filesystem::temp_directory_path() / "zelvan-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    std::ofstream(folder + "/os-release", std::ios::binary)
        << "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"13\"\n";
    std::ofstream(folder + "/big", std::ios::binary) << std::string(6000, 'x');

    struct Case {
        const char* name;
        std::function<std::optional<std::string>()> read;
        unsigned wantReads;
        unsigned wantEmptyReads;
    };
    const Case cases[] = {
        {"small file", [&] { return readFileStart(folder + "/os-release", 4096); }, 1, 0},
        {"small file, no marker in it",
         [&] { return readFileStart(folder + "/os-release", 4096, "\n\n"); }, 1, 0},
        {"two chunks", [&] { return readFileStart(folder + "/big", 65536); }, 2, 0},
        {"procfs, size 0", [] { return readFileStart("/proc/version", 4096); }, 2, 1},
    };
    for (const Case& c : cases) {
        reads = 0;
        emptyReads = 0;
        counting = true;
        const std::optional<std::string> read = c.read();
        counting = false;
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_FALSE(read->empty()) << c.name;
        EXPECT_EQ(reads, c.wantReads) << c.name;
        EXPECT_EQ(emptyReads, c.wantEmptyReads) << c.name;
    }
    std::filesystem::remove_all(folder);

    const std::string whole = osFacts("/flatpak");
    emptyReads = 0;
    counting = true;
    EXPECT_EQ(osFacts("/flatpak"), whole);
    counting = false;
    EXPECT_EQ(emptyReads, 0u) << "os-release was read past its size";
}

} // namespace
