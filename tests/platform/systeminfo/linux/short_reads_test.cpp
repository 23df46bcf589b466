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

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>

namespace {

std::atomic<bool> armed{false};
std::atomic<unsigned> shortReads{0};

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
    return ::syscall(SYS_read, file, buffer, size);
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
};

void PrintTo(const Reader& reader, std::ostream* out)
{
    *out << reader.name;
}

std::string osFacts(const std::string& root)
{
    const std::optional<OsRelease> release = readOsRelease(fixtures + root);
    return nameOf(release) + " | " + versionOf(release, [] { return std::string("kernel"); }) +
           " | " + editionOf(release);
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
     }},
};

class ShortReads : public testing::TestWithParam<Reader> {
protected:
    void TearDown() override { armed = false; }
};

INSTANTIATE_TEST_SUITE_P(Readers, ShortReads, testing::ValuesIn(readers),
                         [](const testing::TestParamInfo<Reader>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(ShortReads, GiveTheFactsThatWholeReadsGive)
{
    const std::string whole = GetParam().read();
    ASSERT_FALSE(whole.empty());

    shortReads = 0;
    armed = true;
    const std::string cut = GetParam().read();
    armed = false;

    EXPECT_GT(shortReads, 0u) << "the reads went through the shim";
    EXPECT_EQ(cut, whole);
}

} // namespace
