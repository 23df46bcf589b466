// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_CPUINFO_H
#define ZELVAN_CPUINFO_H

#include <string>
#include <string_view>

namespace Zelvan::Util::Native::Linux {

// The fields of the first processor in /proc/cpuinfo that name it.
struct CpuInfo {
    // "model name", or what other architectures call it ("Processor", "cpu model", "cpu").
    std::string modelName;
    // ARM: "CPU implementer" and "CPU part", e.g. "0x41" and "0xd08".
    std::string implementer;
    std::string part;
};

// Parses the first processor's block of /proc/cpuinfo text.
CpuInfo parseCpuInfo(std::string_view text);

// "ARM Cortex-A72" for implementer 0x41 and part 0xd08; empty when either is unknown.
std::string armCoreName(std::string_view implementer, std::string_view part);

// The processor's name from root/proc/cpuinfo (its first block only), else,
// on ARM, from the core's implementer and part or root/proc/device-tree/model.
std::string readProcessorName(const std::string& root);

} // namespace Zelvan::Util::Native::Linux

#endif
