// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_NATIVESYSTEMINFO_P_H
#define ZELVAN_NATIVESYSTEMINFO_P_H

#include <cstdint>
#include <string>

// The operating system's own facts, in standard types and without Qt, so that
// each back end builds and is tested on its own. Texts are UTF-8; unknown
// texts are empty and unknown numbers 0. Nothing is cached.
namespace Zelvan::Util::Native {

std::string osBits();
std::string osEdition();
std::string osVersion();
std::string osName();
std::string gpuModel();
std::uint64_t physicalMemoryBytes();
std::uint64_t virtualMemoryBytes();
std::string processorName();

} // namespace Zelvan::Util::Native

#endif
