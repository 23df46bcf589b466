// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "NativeSystemInfo_p.h"

#include "Cpuid_p.h"
#include "KeptPerKey_p.h"
#include "KeptValue_p.h"
#include "MemoryFigures_p.h"
#include "linux/CpuInfo_p.h"
#include "linux/DrmDevices_p.h"
#include "linux/Kernel_p.h"
#include "linux/Memory_p.h"
#include "linux/OsRelease_p.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>

namespace Zelvan::Util::Native {

namespace {

// The readers take a root directory so that tests can run them on fixture trees.
constexpr char root[] = "";

// What the kernel fixes at boot is read once and kept: the memory block
// size, whether the memory folder has a power folder, the device tree's
// memory. The firmware's map of RAM changes only when memory is plugged in or
// out, which changes the number of memory blocks: it is kept with the number
// it was read at, and read again when the number differs. Every event still
// asks for the number (one stat) and for the RAM that the kernel counts.
struct OptionalBytes {
    bool known;
    std::uint64_t bytes;
};
KeptValue<OptionalBytes> blockBytes;
KeptValue<bool> hasPower;
KeptValue<std::uint64_t> deviceTreeRam;
// The memory modules, which change only with a reboot; memory added while
// running shows in the firmware's map and the kernel's count.
KeptValue<OptionalBytes> moduleRam;
// The firmware's RAM, with the block count it was read at.
KeptPerKey firmwareRamAtBlockCount;

std::uint64_t firmwareRam(const std::optional<std::uint64_t>& blockCount)
{
    // A missing count is a key of its own.
    const std::uint64_t key = blockCount ? *blockCount : ~std::uint64_t{0};
    return firmwareRamAtBlockCount.get(key, [] { return Linux::firmwareRamBytes(root); });
}

MemoryFigures memory()
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return {};
    Linux::MemoryLayout layout;
    const OptionalBytes block = blockBytes.get([] {
        const std::optional<std::uint64_t> bytes = Linux::memoryBlockBytes(root);
        return OptionalBytes{bytes.has_value(), bytes.value_or(0)};
    });
    if (block.known)
        layout.blockBytes = block.bytes;
    layout.blockCount = Linux::memoryBlockCount(
        root, hasPower.get([] { return Linux::memoryFolderHasPower(root); }));
    layout.firmwareRam = firmwareRam(layout.blockCount);
    layout.deviceTreeRam = deviceTreeRam.get([] { return Linux::deviceTreeRamBytes(root); });
    const OptionalBytes modules = moduleRam.get([] {
        const std::optional<std::uint64_t> bytes = Linux::memoryModulesBytes(root);
        return OptionalBytes{bytes.has_value(), bytes.value_or(0)};
    });
    if (modules.known)
        layout.moduleRam = modules.bytes;
    const std::uint64_t counted = std::uint64_t{info.totalram} * info.mem_unit;
    return memoryFigures(Linux::installedMemoryBytes(layout, counted), counted,
                         std::uint64_t{info.totalswap} * info.mem_unit);
}

} // namespace

std::string osBits()
{
    return Linux::osBitsOfKernelMachine(Linux::kernelMachine());
}

std::string osEdition()
{
    return Linux::editionOf(Linux::readOsRelease(root));
}

std::string osVersion()
{
    return Linux::versionOf(Linux::readOsRelease(root));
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
    return memory().physical;
}

std::uint64_t virtualMemoryBytes()
{
    return memory().virtualMemory;
}

namespace {

// The biggest processor, which the kernel fixes at boot: read once.
struct OptionalIndex {
    bool known;
    std::size_t index;
};
KeptValue<OptionalIndex> biggestCpu;

} // namespace

std::string processorName()
{
    std::string brand = cpuidBrandString();
    if (!brand.empty())
        return brand;
    const OptionalIndex biggest = biggestCpu.get([] {
        const std::optional<std::size_t> cpu = Linux::biggestCpu(root);
        return OptionalIndex{cpu.has_value(), cpu.value_or(0)};
    });
    return Linux::readProcessorName(root, biggest.known ? std::optional<std::size_t>(biggest.index)
                                                        : std::nullopt);
}

} // namespace Zelvan::Util::Native
