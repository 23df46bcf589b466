// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_MEMORY_P_H
#define ZELVAN_MEMORY_P_H

#include <cstdint>
#include <optional>
#include <string>

namespace Zelvan::Util::Native::Linux {

// What the kernel shows any user of the machine's memory, under root: each
// reader returns nothing (or 0) where the kernel shows none of it.

// The size of the kernel's memory blocks (memory/block_size_bytes, in
// hexadecimal), where it is one that a kernel uses: a power of two from
// 1 MiB to 64 GiB. The kernel fixes it at boot.
std::optional<std::uint64_t> memoryBlockBytes(const std::string& root);
// Whether the memory folder holds a "power" folder beside its blocks; fixed
// at boot.
bool memoryFolderHasPower(const std::string& root);
// The memory blocks, online and offline, counted by one stat of the folder:
// sysfs keeps a folder's link count at 2 plus its subfolders.
std::optional<std::uint64_t> memoryBlockCount(const std::string& root, bool hasPower);

// The RAM in the firmware's memory map (/sys/firmware/memmap, which x86
// kernels show): its "System RAM" ranges, and its "Soft Reserved" ones, RAM
// that the kernel leaves to drivers (CXL memory, high-bandwidth memory).
// It changes only when memory is plugged in or out, and with it the blocks.
// In both, ranges that overlap count once.
std::uint64_t firmwareRamBytes(const std::string& root);
// The RAM of the device tree's memory nodes (/proc/device-tree/memory@...,
// device_type "memory"): the ranges of their reg properties, read whole;
// nothing where a reg is longer than any board's. Fixed at boot.
std::uint64_t deviceTreeRamBytes(const std::string& root);

// The RAM of the memory modules fitted, as the SMBIOS tables list them and
// systemd's udev keeps them for every user (/run/udev/data/+dmi:id, its
// builtin dmi_memory_id: E:MEMORY_DEVICE_<n>_SIZE=<bytes>, _PRESENT=0 for an
// empty slot): the present devices that are RAM, leaving out non-volatile
// ones (NVDIMMs and persistent memory by their technology or type, firmware
// flash and ROM that some boards list among them) and devices below 32 MiB,
// which no module of this century is. Nothing where the file lists no such
// device.
// Fixed at boot.
std::optional<std::uint64_t> memoryModulesBytes(const std::string& root);

// What the readers found.
struct MemoryLayout {
    std::optional<std::uint64_t> moduleRam;
    std::uint64_t firmwareRam = 0;
    std::uint64_t deviceTreeRam = 0;
    std::optional<std::uint64_t> blockCount;
    std::optional<std::uint64_t> blockBytes;
};

// The RAM the machine holds, as its seller states it: the memory modules,
// where they hold at most twice what the rule below finds (a record that
// lists more is not believed), and never less than the rule below. The
// rule: the firmware's map of RAM, else the device tree's, else the memory
// blocks times their size (whole blocks: exact where blocks are small, but
// where they are 2 GiB the lowest spans the PCI hole and the highest the
// remapped tail); never less than the RAM the kernel counts (counted), which
// leaves out what firmware, graphics and the kernel's own tables take.
// Offline memory counts: it is installed.
std::uint64_t installedMemoryBytes(const MemoryLayout& layout, std::uint64_t counted);

} // namespace Zelvan::Util::Native::Linux

#endif
