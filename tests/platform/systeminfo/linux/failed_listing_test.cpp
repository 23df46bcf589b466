// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The GPU reader when the C library cannot list a directory (fdopendir fails
// for want of memory): no card is found and no descriptor is left open. This
// program's own fdopendir stands in for the C library's. The machines are
// those whose boot display is not card0, so the reader lists directories.

#include "linux/DrmDevices_p.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>

namespace {

std::atomic<bool> failing{false};
std::atomic<unsigned> refused{0};

} // namespace

extern "C" DIR* fdopendir(int descriptor)
{
    if (failing) {
        ++refused;
        errno = ENOMEM;
        return nullptr;
    }
    using Real = DIR* (*)(int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fdopendir"));
    return real(descriptor);
}

namespace {

using namespace Zelvan::Util::Native::Linux;

const std::string fixtures = ZELVAN_LINUX_FIXTURES;

std::size_t openDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

class FailedListing : public testing::TestWithParam<const char*> {
protected:
    void TearDown() override { failing = false; }
};

INSTANTIATE_TEST_SUITE_P(Machines, FailedListing, testing::Values("two-cards", "hyperv-gen1"));

TEST_P(FailedListing, FindsNoCardAndLeavesNoDescriptorOpen)
{
    const std::string root = fixtures + "/" + GetParam();
    ASSERT_FALSE(gpuModel(root).empty()) << "the machine has a card";

    const std::size_t before = openDescriptors();
    refused = 0;
    failing = true;
    for (int call = 0; call < 50; ++call)
        EXPECT_EQ(gpuModel(root), "");
    failing = false;

    EXPECT_GE(refused, 50u) << "the listings went through the stand-in";
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
