// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_CPUINFO_P_H
#define ZELVAN_CPUINFO_P_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Zelvan::Util::Native::Linux {

// What /proc/cpuinfo says of the processor, up to the block that decides it:
// the first processor block, or on ARM the first block with the core's part
// number (kernels before 3.8 write it after all the processor blocks). Lines
// of a header before the blocks count too; the first value of a key stands.
struct CpuInfo {
    bool complete = false;      // the deciding block was read to its end
    std::size_t end = 0;        // where that block ends in the text
    std::string modelName;      // "model name"
    std::string loongArch;      // LoongArch's "Model Name": "Loongson-3A5000"
    std::string uarch;          // RISC-V's core: "sifive,u74-mc"
    std::string vendorId;       // RISC-V's mvendorid: "0x489"
    std::string architectureId; // RISC-V's marchid: "0x8000000000000007"
    std::string otherName;      // "cpu model" (MIPS), "cpu" (POWER), "Processor" (old ARM)
    std::string implementer;    // ARM: "0x41"
    std::string part;           // ARM: "0xd08"
};

CpuInfo parseCpuInfo(std::string_view text);

// An ARM core as cpuinfo writes it.
struct ArmCore {
    std::string implementer; // "0x41"
    std::string part;        // "0xd08"
};

// The core of processor cpu's block, or where cpu is none, of the last block
// that names a part; empty where there is no such block.
ArmCore armCoreOf(std::string_view text, std::optional<std::size_t> cpu);

// The processor with the highest cpu_capacity
// (/sys/devices/system/cpu/cpuN/cpu_capacity), the first of those; nothing
// where none has one. The kernel fixes it at boot.
std::optional<std::size_t> biggestCpu(const std::string& root);

// "ARM Cortex-A72" from an ARM implementer and part code, as cpuinfo writes
// them; empty when our table does not know the core.
std::string armCoreName(std::string_view implementer, std::string_view part);

// The processor's name from cpuinfo under root: a known ARM core, then the
// names that the kernel writes for each family (a RISC-V kernel's model name,
// else its core by our table, from uarch or, where the kernel writes none,
// the first core's device tree compatible, else by its vendor and
// architecture IDs). A device-tree model names a board, never the processor.
// A processor of several core types is named by its biggest: the core of
// biggest, else the core listed last.
std::string readProcessorName(const std::string& root, std::optional<std::size_t> biggest);
std::string readProcessorName(const std::string& root);

} // namespace Zelvan::Util::Native::Linux

#endif
