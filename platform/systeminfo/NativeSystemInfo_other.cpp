// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "NativeSystemInfo_p.h"

#include "Cpuid_p.h"

// Operating systems without a back end of their own report what the
// processor tells and leave the rest unknown.
namespace Zelvan::Util::Native {

std::string osBits()
{
    return {};
}

std::string osEdition()
{
    return {};
}

std::string osVersion()
{
    return {};
}

std::string osName()
{
    return {};
}

std::string gpuModel()
{
    return {};
}

std::uint64_t physicalMemoryBytes()
{
    return 0;
}

std::uint64_t virtualMemoryBytes()
{
    return 0;
}

std::string processorName()
{
    return cpuidBrandString();
}

} // namespace Zelvan::Util::Native
