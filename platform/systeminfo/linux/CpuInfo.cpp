// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "CpuInfo_p.h"

#include "SmallFile_p.h"
#include "Text_p.h"

#include <optional>

namespace Zelvan::Util::Native::Linux {

namespace {

struct Implementer {
    unsigned long id;
    const char* name;
};

// The implementer codes of the Arm architecture's main ID register.
constexpr Implementer implementers[] = {
    {0x41, "ARM"},       {0x42, "Broadcom"},  {0x43, "Cavium"},   {0x44, "DEC"},
    {0x46, "Fujitsu"},   {0x48, "HiSilicon"}, {0x49, "Infineon"}, {0x4d, "Motorola"},
    {0x4e, "NVIDIA"},    {0x50, "APM"},       {0x51, "Qualcomm"}, {0x53, "Samsung"},
    {0x56, "Marvell"},   {0x61, "Apple"},     {0x66, "Faraday"},  {0x69, "Intel"},
    {0x6d, "Microsoft"}, {0x70, "Phytium"},   {0xc0, "Ampere"},
};

struct Core {
    unsigned long implementer;
    unsigned long part;
    const char* name;
};

// Cores in public use, by implementer and part number, from the vendors'
// technical reference manuals and the kernel's own lists. Where a vendor
// builds on an ARM design under its own number, its own name stands.
constexpr Core cores[] = {
    // ARM
    {0x41, 0x810, "ARM810"},
    {0x41, 0x920, "ARM920"},
    {0x41, 0x922, "ARM922"},
    {0x41, 0x926, "ARM926"},
    {0x41, 0x940, "ARM940"},
    {0x41, 0x946, "ARM946"},
    {0x41, 0x966, "ARM966"},
    {0x41, 0xa20, "ARM1020"},
    {0x41, 0xa22, "ARM1022"},
    {0x41, 0xa26, "ARM1026"},
    {0x41, 0xb02, "ARM11 MPCore"},
    {0x41, 0xb36, "ARM1136"},
    {0x41, 0xb56, "ARM1156"},
    {0x41, 0xb76, "ARM1176"},
    {0x41, 0xc05, "Cortex-A5"},
    {0x41, 0xc07, "Cortex-A7"},
    {0x41, 0xc08, "Cortex-A8"},
    {0x41, 0xc09, "Cortex-A9"},
    {0x41, 0xc0d, "Cortex-A17"}, // first sold as Cortex-A12
    {0x41, 0xc0e, "Cortex-A17"},
    {0x41, 0xc0f, "Cortex-A15"},
    {0x41, 0xc14, "Cortex-R4"},
    {0x41, 0xc15, "Cortex-R5"},
    {0x41, 0xc17, "Cortex-R7"},
    {0x41, 0xc18, "Cortex-R8"},
    {0x41, 0xc20, "Cortex-M0"},
    {0x41, 0xc21, "Cortex-M1"},
    {0x41, 0xc23, "Cortex-M3"},
    {0x41, 0xc24, "Cortex-M4"},
    {0x41, 0xc27, "Cortex-M7"},
    {0x41, 0xc60, "Cortex-M0+"},
    {0x41, 0xd01, "Cortex-A32"},
    {0x41, 0xd02, "Cortex-A34"},
    {0x41, 0xd03, "Cortex-A53"},
    {0x41, 0xd04, "Cortex-A35"},
    {0x41, 0xd05, "Cortex-A55"},
    {0x41, 0xd06, "Cortex-A65"},
    {0x41, 0xd07, "Cortex-A57"},
    {0x41, 0xd08, "Cortex-A72"},
    {0x41, 0xd09, "Cortex-A73"},
    {0x41, 0xd0a, "Cortex-A75"},
    {0x41, 0xd0b, "Cortex-A76"},
    {0x41, 0xd0c, "Neoverse-N1"},
    {0x41, 0xd0d, "Cortex-A77"},
    {0x41, 0xd0e, "Cortex-A76AE"},
    {0x41, 0xd13, "Cortex-R52"},
    {0x41, 0xd15, "Cortex-R82"},
    {0x41, 0xd16, "Cortex-R52+"},
    {0x41, 0xd20, "Cortex-M23"},
    {0x41, 0xd21, "Cortex-M33"},
    {0x41, 0xd22, "Cortex-M55"},
    {0x41, 0xd23, "Cortex-M85"},
    {0x41, 0xd40, "Neoverse-V1"},
    {0x41, 0xd41, "Cortex-A78"},
    {0x41, 0xd42, "Cortex-A78AE"},
    {0x41, 0xd43, "Cortex-A65AE"},
    {0x41, 0xd44, "Cortex-X1"},
    {0x41, 0xd46, "Cortex-A510"},
    {0x41, 0xd47, "Cortex-A710"},
    {0x41, 0xd48, "Cortex-X2"},
    {0x41, 0xd49, "Neoverse-N2"},
    {0x41, 0xd4a, "Neoverse-E1"},
    {0x41, 0xd4b, "Cortex-A78C"},
    {0x41, 0xd4c, "Cortex-X1C"},
    {0x41, 0xd4d, "Cortex-A715"},
    {0x41, 0xd4e, "Cortex-X3"},
    {0x41, 0xd4f, "Neoverse-V2"},
    {0x41, 0xd80, "Cortex-A520"},
    {0x41, 0xd81, "Cortex-A720"},
    {0x41, 0xd82, "Cortex-X4"},
    {0x41, 0xd83, "Neoverse-V3AE"},
    {0x41, 0xd84, "Neoverse-V3"},
    {0x41, 0xd85, "Cortex-X925"},
    {0x41, 0xd87, "Cortex-A725"},
    {0x41, 0xd88, "Cortex-A520AE"},
    {0x41, 0xd89, "Cortex-A720AE"},
    {0x41, 0xd8e, "Neoverse-N3"},
    // Broadcom
    {0x42, 0x00f, "Brahma-B15"},
    {0x42, 0x100, "Brahma-B53"},
    {0x42, 0x516, "ThunderX2"},
    // Cavium, now Marvell
    {0x43, 0x0a0, "ThunderX"},
    {0x43, 0x0a1, "ThunderX 88XX"},
    {0x43, 0x0a2, "ThunderX 81XX"},
    {0x43, 0x0a3, "ThunderX 83XX"},
    {0x43, 0x0af, "ThunderX2 99xx"},
    {0x43, 0x0b0, "OcteonTX2"},
    {0x43, 0x0b1, "OcteonTX2 98XX"},
    {0x43, 0x0b2, "OcteonTX2 96XX"},
    {0x43, 0x0b3, "OcteonTX2 95XX"},
    {0x43, 0x0b4, "OcteonTX2 95XXN"},
    {0x43, 0x0b5, "OcteonTX2 95XXMM"},
    {0x43, 0x0b6, "OcteonTX2 95XXO"},
    {0x43, 0x0b8, "ThunderX3 T110"},
    // DEC
    {0x44, 0xa10, "SA110"},
    {0x44, 0xa11, "SA1100"},
    // Fujitsu
    {0x46, 0x001, "A64FX"},
    {0x46, 0x003, "MONAKA"},
    // HiSilicon
    {0x48, 0xd01, "Kunpeng-920"},
    {0x48, 0xd02, "TaiShan-v120"},
    {0x48, 0xd40, "Cortex-A76"},
    // NVIDIA
    {0x4e, 0x000, "Denver"},
    {0x4e, 0x003, "Denver 2"},
    {0x4e, 0x004, "Carmel"},
    // APM
    {0x50, 0x000, "X-Gene"},
    // Qualcomm
    {0x51, 0x001, "Oryon"},
    {0x51, 0x00f, "Scorpion"},
    {0x51, 0x02d, "Scorpion"},
    {0x51, 0x04d, "Krait"},
    {0x51, 0x06f, "Krait"},
    {0x51, 0x201, "Kryo"},
    {0x51, 0x205, "Kryo"},
    {0x51, 0x211, "Kryo"},
    {0x51, 0x800, "Kryo 280 Gold"},
    {0x51, 0x801, "Kryo 280 Silver"},
    {0x51, 0x802, "Kryo 385 Gold"},
    {0x51, 0x803, "Kryo 385 Silver"},
    {0x51, 0x804, "Kryo 485 Gold"},
    {0x51, 0x805, "Kryo 485 Silver"},
    {0x51, 0xc00, "Falkor"},
    {0x51, 0xc01, "Saphira"},
    // Samsung
    {0x53, 0x001, "Exynos-M1"},
    {0x53, 0x002, "Exynos-M3"},
    {0x53, 0x003, "Exynos-M4"},
    {0x53, 0x004, "Exynos-M5"},
    // Marvell
    {0x56, 0x131, "Feroceon 88FR131"},
    {0x56, 0x581, "PJ4/PJ4b"},
    {0x56, 0x584, "PJ4B-MP"},
    // Apple: the cores that Linux runs on
    {0x61, 0x022, "M1 Icestorm"},
    {0x61, 0x023, "M1 Firestorm"},
    {0x61, 0x024, "M1 Pro Icestorm"},
    {0x61, 0x025, "M1 Pro Firestorm"},
    {0x61, 0x028, "M1 Max Icestorm"},
    {0x61, 0x029, "M1 Max Firestorm"},
    {0x61, 0x032, "M2 Blizzard"},
    {0x61, 0x033, "M2 Avalanche"},
    {0x61, 0x034, "M2 Pro Blizzard"},
    {0x61, 0x035, "M2 Pro Avalanche"},
    {0x61, 0x038, "M2 Max Blizzard"},
    {0x61, 0x039, "M2 Max Avalanche"},
    // Faraday
    {0x66, 0x526, "FA526"},
    {0x66, 0x626, "FA626"},
    // Intel's XScale
    {0x69, 0x200, "i80200"},
    {0x69, 0x210, "PXA250A"},
    {0x69, 0x212, "PXA210A"},
    {0x69, 0x290, "PXA250B/PXA26x"},
    {0x69, 0x292, "PXA210B"},
    {0x69, 0x2d0, "PXA250C/PXA255/PXA26x"},
    {0x69, 0x2d2, "PXA210C"},
    {0x69, 0x411, "PXA27x"},
    {0x69, 0x682, "PXA32x"},
    {0x69, 0x683, "PXA930/PXA935"},
    {0x69, 0x688, "PXA30x"},
    {0x69, 0x689, "PXA31x"},
    // Microsoft
    {0x6d, 0xd49, "Azure Cobalt 100"},
    // Phytium
    {0x70, 0x303, "FTC310"},
    {0x70, 0x660, "FTC660"},
    {0x70, 0x661, "FTC661"},
    {0x70, 0x662, "FTC662"},
    {0x70, 0x663, "FTC663"},
    {0x70, 0x664, "FTC664"},
    {0x70, 0x862, "FTC862"},
    // Ampere
    {0xc0, 0xac3, "AmpereOne"},
    {0xc0, 0xac4, "AmpereOne AC04"},
};

const char* implementerName(unsigned long id)
{
    for (const Implementer& entry : implementers) {
        if (entry.id == id)
            return entry.name;
    }
    return nullptr;
}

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
    else if (key == "cpu model" || key == "cpu" || key == "Processor")
        keep(info.otherName);
    else if (key == "CPU implementer")
        keep(info.implementer);
    else if (key == "CPU part")
        keep(info.part);
}

} // namespace

// The first processor block runs from its "processor" line to the next blank
// line. Blocks before it are a header (LoongArch writes one, old ARM kernels
// put "Processor" before the first block): they count too.
CpuInfo parseCpuInfo(std::string_view text)
{
    CpuInfo info;
    bool inProcessorBlock = false;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        if (trimmed(line).empty()) {
            if (inProcessorBlock) {
                info.complete = true;
                break;
            }
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, colon));
        if (key == "processor")
            inProcessorBlock = true;
        readLine(info, key, trimmed(line.substr(colon + 1)));
    }
    return info;
}

std::string armCoreName(std::string_view implementer, std::string_view part)
{
    const std::optional<unsigned long> implementerId = hexNumber(implementer);
    const std::optional<unsigned long> partId = hexNumber(part);
    if (!implementerId || !partId)
        return {};
    for (const Core& core : cores) {
        if (core.implementer == *implementerId && core.part == *partId)
            return std::string(implementerName(core.implementer)) + ' ' + core.name;
    }
    return {};
}

std::string readProcessorName(const std::string& root)
{
    // The first block is all that is needed; on a many-core machine the whole
    // file is tens of kilobytes that the kernel formats on each read. Where a
    // header block comes first, reading goes on to the end of the next one.
    constexpr std::size_t limit = 64 * 1024;
    const std::string path = root + "/proc/cpuinfo";
    std::optional<std::string> text = readFileStart(path, limit, "\n\n");
    CpuInfo info = text ? parseCpuInfo(*text) : CpuInfo{};
    if (text && !info.complete && text->size() >= 2 &&
        text->compare(text->size() - 2, 2, "\n\n") == 0) {
        text = readFileStart(path, limit, "\n\n", text->size());
        info = text ? parseCpuInfo(*text) : CpuInfo{};
    }

    // A known ARM core comes before the kernel's generic "ARMv7 Processor rev 3 (v7l)".
    std::string core = armCoreName(info.implementer, info.part);
    if (!core.empty())
        return core;
    for (const std::string* name :
         {&info.loongArch, &info.uarch, &info.modelName, &info.otherName}) {
        if (!name->empty())
            return *name;
    }

    if (info.implementer.empty())
        return {};
    const std::optional<unsigned long> implementer = hexNumber(info.implementer);
    const char* vendor = implementer ? implementerName(*implementer) : nullptr;
    return (vendor ? std::string(vendor) : "implementer " + info.implementer) + " part " +
           info.part;
}

} // namespace Zelvan::Util::Native::Linux
