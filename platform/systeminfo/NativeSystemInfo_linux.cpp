// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "NativeSystemInfo.h"

#include "Cpuid.h"
#include "linux/CpuInfo.h"
#include "linux/DrmDevices.h"
#include "linux/Kernel.h"
#include "linux/OsRelease.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace Zelvan::Util::Native {

namespace {

// The readers take a root directory so that tests can run them on fixture trees.
constexpr char root[] = "";

std::string kernelRelease()
{
    utsname names{};
    return ::uname(&names) == 0 ? std::string(names.release) : std::string();
}

} // namespace

std::string osBits()
{
    utsname names{};
    return ::uname(&names) == 0 ? Linux::bitsOfMachine(names.machine) : std::string();
}

std::string osEdition()
{
    return Linux::editionOf(Linux::readOsRelease(root));
}

std::string osVersion()
{
    // The kernel is asked only when os-release names no version.
    const std::string version = Linux::versionOf(Linux::readOsRelease(root), {});
    return version.empty() ? kernelRelease() : version;
}

std::string osName()
{
    return Linux::nameOf(Linux::readOsRelease(root));
}

std::string gpuModel()
{
    return Linux::gpuModel(root);
}

std::uint64_t physicalMemoryBytes()
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return 0;
    return std::uint64_t{info.totalram} * info.mem_unit;
}

std::uint64_t virtualMemoryBytes()
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return 0;
    return (std::uint64_t{info.totalram} + info.totalswap) * info.mem_unit;
}

std::string processorName()
{
    std::string brand = cpuidBrandString();
    return brand.empty() ? Linux::readProcessorName(root) : brand;
}

} // namespace Zelvan::Util::Native
