// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "CpuInfo.h"

#include "SmallFile.h"
#include "Text.h"

#include <cstdlib>

namespace Zelvan::Util::Native::Linux {

namespace {

struct Name {
    unsigned long id;
    const char* name;
};

constexpr Name implementers[] = {
    {0x41, "ARM"},       {0x42, "Broadcom"},  {0x43, "Cavium"}, {0x46, "Fujitsu"},
    {0x48, "HiSilicon"}, {0x4e, "NVIDIA"},    {0x50, "APM"},    {0x51, "Qualcomm"},
    {0x61, "Apple"},     {0x6d, "Microsoft"}, {0xc0, "Ampere"},
};

// Cores designed by ARM itself (implementer 0x41).
constexpr Name armParts[] = {
    {0xc07, "Cortex-A7"},   {0xc09, "Cortex-A9"},   {0xc0f, "Cortex-A15"}, {0xd03, "Cortex-A53"},
    {0xd04, "Cortex-A35"},  {0xd05, "Cortex-A55"},  {0xd07, "Cortex-A57"}, {0xd08, "Cortex-A72"},
    {0xd09, "Cortex-A73"},  {0xd0a, "Cortex-A75"},  {0xd0b, "Cortex-A76"}, {0xd0c, "Neoverse-N1"},
    {0xd0d, "Cortex-A77"},  {0xd40, "Neoverse-V1"}, {0xd41, "Cortex-A78"}, {0xd44, "Cortex-X1"},
    {0xd46, "Cortex-A510"}, {0xd47, "Cortex-A710"}, {0xd48, "Cortex-X2"},  {0xd49, "Neoverse-N2"},
    {0xd4f, "Neoverse-V2"},
};

template <std::size_t N>
const char* lookup(const Name (&table)[N], std::string_view hex)
{
    const std::string text(hex);
    char* end = nullptr;
    const unsigned long id = std::strtoul(text.c_str(), &end, 16);
    if (text.empty() || *end != '\0')
        return nullptr;
    for (const Name& entry : table) {
        if (entry.id == id)
            return entry.name;
    }
    return nullptr;
}

} // namespace

CpuInfo parseCpuInfo(std::string_view text)
{
    CpuInfo info;
    std::string fallbackName;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);

        // A blank line ends the first processor's block.
        if (trimmed(line).empty())
            break;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, colon));
        const std::string value(trimmed(line.substr(colon + 1)));
        if (key == "model name")
            info.modelName = value;
        else if ((key == "Processor" || key == "cpu model" || key == "cpu") && fallbackName.empty())
            fallbackName = value;
        else if (key == "CPU implementer")
            info.implementer = value;
        else if (key == "CPU part")
            info.part = value;
    }
    if (info.modelName.empty())
        info.modelName = fallbackName;
    return info;
}

std::string armCoreName(std::string_view implementer, std::string_view part)
{
    // Only ARM's own cores are in the table; other implementers name theirs freely.
    const char* vendor = lookup(implementers, implementer);
    const char* core =
        vendor && std::string_view(vendor) == "ARM" ? lookup(armParts, part) : nullptr;
    return core ? std::string(vendor) + ' ' + core : std::string();
}

std::string readProcessorName(const std::string& root)
{
    // The first block is all that is needed; on a many-core machine the whole
    // file is tens of kilobytes that the kernel formats on each read.
    const std::optional<std::string> text =
        readFileStart(root + "/proc/cpuinfo", 64 * 1024, "\n\n");
    const CpuInfo info = text ? parseCpuInfo(*text) : CpuInfo{};
    if (!info.modelName.empty())
        return info.modelName;

    std::string core = armCoreName(info.implementer, info.part);
    if (!core.empty())
        return core;

    if (const std::optional<std::string> model =
            readFileStart(root + "/proc/device-tree/model", 256)) {
        const std::string_view name = trimmed(*model);
        if (!name.empty())
            return std::string(name);
    }

    if (info.implementer.empty())
        return {};
    const char* vendor = lookup(implementers, info.implementer);
    return (vendor ? std::string(vendor) : "implementer " + info.implementer) + " part " +
           info.part;
}

} // namespace Zelvan::Util::Native::Linux
