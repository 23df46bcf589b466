// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "CpuInfo_p.h"

#include "ArmCores_p.h"
#include "RiscvCores_p.h"
#include "SmallFile_p.h"
#include "Text_p.h"

#include <sys/stat.h>

#include <optional>
#include <string>

namespace Zelvan::Util::Native::Linux {

namespace {

// The lines of one block: its keys and values, as the kernel writes them.
void readLine(CpuInfo& info, std::string_view key, std::string_view value)
{
    const auto keep = [value](std::string& field) {
        if (field.empty())
            field = value;
    };
    if (key == "model name")
        keep(info.modelName);
    else if (key == "Model Name")
        keep(info.loongArch);
    else if (key == "uarch")
        keep(info.uarch);
    else if (key == "mvendorid")
        keep(info.vendorId);
    else if (key == "marchid")
        keep(info.architectureId);
    else if (key == "cpu model" || key == "cpu" || key == "Processor")
        keep(info.otherName);
    else if (key == "CPU implementer")
        keep(info.implementer);
    else if (key == "CPU part")
        keep(info.part);
}

} // namespace

// Blocks end at a blank line. The first processor block decides, unless an
// old ARM kernel's "Processor" header came first: then the block with the
// part number does, after all the processor blocks.
CpuInfo parseCpuInfo(std::string_view text)
{
    CpuInfo info;
    bool oldArm = false;
    bool processorBlock = false;
    bool partBlock = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::string_view line = takeLine(rest);
        if (trimmed(line).empty()) {
            if ((processorBlock && !oldArm) || partBlock) {
                info.complete = true;
                info.end = text.size() - rest.size();
                break;
            }
            processorBlock = false;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, colon));
        processorBlock = processorBlock || key == "processor";
        partBlock = partBlock || key == "CPU part";
        oldArm = oldArm || key == "Processor";
        readLine(info, key, trimmed(line.substr(colon + 1)));
    }
    return info;
}

std::string armCoreName(std::string_view implementer, std::string_view part)
{
    const std::optional<unsigned long> implementerId = hexNumber(implementer);
    const std::optional<unsigned long> partId = hexNumber(part);
    const ArmImplementer* const row = implementerId ? armImplementer(*implementerId) : nullptr;
    const ArmPart* const core = row && partId ? armPart(*row, *partId) : nullptr;
    return core ? std::string(row->name) + ' ' + core->name : std::string();
}

ArmCore armCoreOf(std::string_view text, std::optional<std::size_t> cpu)
{
    ArmCore last;
    ArmCore block;
    std::optional<unsigned long> processor;
    std::string_view rest = text;
    // A block ends at a blank line or at the end of the text.
    for (;;) {
        const bool atEnd = rest.empty();
        const std::string_view line = atEnd ? std::string_view() : takeLine(rest);
        if (atEnd || trimmed(line).empty()) {
            if (cpu && processor && *processor == *cpu)
                return block;
            if (!block.part.empty())
                last = block;
            if (atEnd)
                return cpu ? ArmCore{} : last;
            block = {};
            processor.reset();
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (key == "processor")
            processor = decimalNumber(value);
        else if (key == "CPU implementer" && block.implementer.empty())
            block.implementer = value;
        else if (key == "CPU part" && block.part.empty())
            block.part = value;
    }
}

std::optional<std::size_t> biggestCpu(const std::string& root)
{
    const std::string folder = root + "/sys/devices/system/cpu/cpu";
    std::optional<std::size_t> biggest;
    unsigned long most = 0;
    // CPUs are numbered from 0 without gaps among those present.
    constexpr std::size_t limit = 8192;
    for (std::size_t n = 0; n < limit; ++n) {
        const std::string cpu = folder + std::to_string(n);
        const std::optional<std::string> text = readFileStart(cpu + "/cpu_capacity", 16, "\n");
        if (!text) {
            struct stat status {};
            if (::stat(cpu.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
                break;
            continue;
        }
        const std::optional<unsigned long> capacity = decimalNumber(trimmed(*text));
        if (capacity && (!biggest || *capacity > most)) {
            biggest = n;
            most = *capacity;
        }
    }
    return biggest;
}

std::string readProcessorName(const std::string& root)
{
    return readProcessorName(root, biggestCpu(root));
}

std::string readProcessorName(const std::string& root, std::optional<std::size_t> biggest)
{
    // Only the deciding block is read; on a many-core machine the whole file
    // is tens of kilobytes that the kernel formats on each read. On ARM a core
    // of another type may come later: the read goes on to the biggest's
    // block, or to the end where no capacity ranks them.
    constexpr std::size_t limit = 64 * 1024;
    const bool firstDecides = biggest == std::optional<std::size_t>(0);
    CpuInfo info;
    const std::optional<std::string> text =
        readFileUntil(root + "/proc/cpuinfo", limit, [&](std::string_view read) {
            info = parseCpuInfo(read);
            if (!info.complete)
                return std::string_view::npos;
            if (info.part.empty() || firstDecides)
                return info.end;
            if (!biggest)
                return std::string_view::npos;
            const std::size_t block =
                read.find("\nprocessor\t: " + std::to_string(*biggest) + "\n");
            const std::size_t end =
                block == std::string_view::npos ? block : read.find("\n\n", block + 1);
            return end == std::string_view::npos ? end : end + 2;
        });
    if (!text)
        return {};
    if (!info.complete)
        info = parseCpuInfo(*text);
    if (!info.part.empty() && !firstDecides) {
        const ArmCore core = armCoreOf(*text, biggest);
        if (!core.part.empty()) {
            info.implementer = core.implementer;
            info.part = core.part;
        }
    }

    // A known ARM core comes before the kernel's generic "ARMv7 Processor rev 3 (v7l)".
    std::string core = armCoreName(info.implementer, info.part);
    if (!core.empty())
        return core;
    for (const std::string* name : {&info.loongArch, &info.modelName}) {
        if (!name->empty())
            return *name;
    }
    // RISC-V kernels write the core as a device tree compatible, if at all.
    if (!info.vendorId.empty() || !info.uarch.empty()) {
        std::string compatible = info.uarch;
        if (compatible.empty()) {
            const std::optional<std::string> first = readFileStart(
                root + "/proc/device-tree/cpus/cpu@0/compatible", 256, std::string_view("\0", 1));
            // The first of the NUL-separated entries.
            compatible = first ? first->substr(0, first->find('\0')) : std::string();
        }
        core = riscvCoreName(compatible, info.vendorId, info.architectureId);
        if (!core.empty())
            return core;
    }
    for (const std::string* name : {&info.uarch, &info.otherName}) {
        if (!name->empty())
            return *name;
    }
    // A RISC-V vendor known by its ID alone: at least its name.
    core = riscvVendorName(info.vendorId);
    if (!core.empty())
        return core;

    if (info.implementer.empty())
        return {};
    const std::optional<unsigned long> implementer = hexNumber(info.implementer);
    const ArmImplementer* const vendor = implementer ? armImplementer(*implementer) : nullptr;
    return (vendor ? std::string(vendor->name) : "implementer " + info.implementer) + " part " +
           info.part;
}

} // namespace Zelvan::Util::Native::Linux
