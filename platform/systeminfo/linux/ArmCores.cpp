// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ArmCores_p.h"

#include <iterator>

namespace Zelvan::Util::Native::Linux {

namespace {

// Cores in public use, by implementer and part number, from the vendors'
// technical reference manuals and the kernel's and lscpu's part lists. Where a
// vendor builds on an ARM design under its own number, its own name stands;
// where several products share a number, the name is the shared one.
// ARM's own: 0xc0d was first sold as Cortex-A12.
constexpr ArmPart armParts[] = {
    {0x810, "ARM810"},        {0x920, "ARM920"},        {0x922, "ARM922"},
    {0x926, "ARM926"},        {0x940, "ARM940"},        {0x946, "ARM946"},
    {0x966, "ARM966"},        {0xa20, "ARM1020"},       {0xa22, "ARM1022"},
    {0xa26, "ARM1026"},       {0xb02, "ARM11 MPCore"},  {0xb36, "ARM1136"},
    {0xb56, "ARM1156"},       {0xb76, "ARM1176"},       {0xc05, "Cortex-A5"},
    {0xc07, "Cortex-A7"},     {0xc08, "Cortex-A8"},     {0xc09, "Cortex-A9"},
    {0xc0d, "Cortex-A17"},    {0xc0e, "Cortex-A17"},    {0xc0f, "Cortex-A15"},
    {0xc14, "Cortex-R4"},     {0xc15, "Cortex-R5"},     {0xc17, "Cortex-R7"},
    {0xc18, "Cortex-R8"},     {0xc20, "Cortex-M0"},     {0xc21, "Cortex-M1"},
    {0xc23, "Cortex-M3"},     {0xc24, "Cortex-M4"},     {0xc27, "Cortex-M7"},
    {0xc60, "Cortex-M0+"},    {0xd01, "Cortex-A32"},    {0xd02, "Cortex-A34"},
    {0xd03, "Cortex-A53"},    {0xd04, "Cortex-A35"},    {0xd05, "Cortex-A55"},
    {0xd06, "Cortex-A65"},    {0xd07, "Cortex-A57"},    {0xd08, "Cortex-A72"},
    {0xd09, "Cortex-A73"},    {0xd0a, "Cortex-A75"},    {0xd0b, "Cortex-A76"},
    {0xd0c, "Neoverse-N1"},   {0xd0d, "Cortex-A77"},    {0xd0e, "Cortex-A76AE"},
    {0xd13, "Cortex-R52"},    {0xd14, "Cortex-R82AE"},  {0xd15, "Cortex-R82"},
    {0xd16, "Cortex-R52+"},   {0xd20, "Cortex-M23"},    {0xd21, "Cortex-M33"},
    {0xd22, "Cortex-M55"},    {0xd23, "Cortex-M85"},    {0xd24, "Cortex-M52"},
    {0xd40, "Neoverse-V1"},   {0xd41, "Cortex-A78"},    {0xd42, "Cortex-A78AE"},
    {0xd43, "Cortex-A65AE"},  {0xd44, "Cortex-X1"},     {0xd46, "Cortex-A510"},
    {0xd47, "Cortex-A710"},   {0xd48, "Cortex-X2"},     {0xd49, "Neoverse-N2"},
    {0xd4a, "Neoverse-E1"},   {0xd4b, "Cortex-A78C"},   {0xd4c, "Cortex-X1C"},
    {0xd4d, "Cortex-A715"},   {0xd4e, "Cortex-X3"},     {0xd4f, "Neoverse-V2"},
    {0xd80, "Cortex-A520"},   {0xd81, "Cortex-A720"},   {0xd82, "Cortex-X4"},
    {0xd83, "Neoverse-V3AE"}, {0xd84, "Neoverse-V3"},   {0xd85, "Cortex-X925"},
    {0xd87, "Cortex-A725"},   {0xd88, "Cortex-A520AE"}, {0xd89, "Cortex-A720AE"},
    {0xd8a, "C1-Nano"},       {0xd8b, "C1-Pro"},        {0xd8c, "C1-Ultra"},
    {0xd8e, "Neoverse-N3"},   {0xd8f, "Cortex-A320"},   {0xd90, "C1-Premium"},
};

constexpr ArmPart broadcomParts[] = {
    {0x00f, "Brahma-B15"},
    {0x100, "Brahma-B53"},
    {0x516, "ThunderX2"},
};

// Cavium, now Marvell.
constexpr ArmPart caviumParts[] = {
    {0x0a0, "ThunderX"},        {0x0a1, "ThunderX 88XX"},    {0x0a2, "ThunderX 81XX"},
    {0x0a3, "ThunderX 83XX"},   {0x0af, "ThunderX2 99xx"},   {0x0b0, "OcteonTX2"},
    {0x0b1, "OcteonTX2 98XX"},  {0x0b2, "OcteonTX2 96XX"},   {0x0b3, "OcteonTX2 95XX"},
    {0x0b4, "OcteonTX2 95XXN"}, {0x0b5, "OcteonTX2 95XXMM"}, {0x0b6, "OcteonTX2 95XXO"},
    {0x0b8, "ThunderX3 T110"},
};

constexpr ArmPart decParts[] = {
    {0xa10, "SA110"},
    {0xa11, "SA1100"},
};

constexpr ArmPart fujitsuParts[] = {
    {0x001, "A64FX"},
    {0x003, "MONAKA"},
};

// HiSilicon's TaiShan cores: the Kunpeng 920 family shares several numbers.
constexpr ArmPart hisiliconParts[] = {
    {0xd01, "Kunpeng-920"}, {0xd02, "Kunpeng-920"}, {0xd03, "Kunpeng-920"}, {0xd06, "Kunpeng-950"},
    {0xd22, "Kunpeng-920"}, {0xd40, "Cortex-A76"},  {0xd41, "Cortex-A77"},
};

constexpr ArmPart nvidiaParts[] = {
    {0x000, "Denver"}, {0x003, "Denver 2"}, {0x004, "Carmel"}, {0x010, "Olympus"}, {0x011, "Rigel"},
};

constexpr ArmPart apmParts[] = {
    {0x000, "X-Gene"},
};

// Qualcomm's Kryo 2XX to 4XX numbers stand for whole generations (Kryo 260
// and 280, Kryo 460 to 495), not one product.
constexpr ArmPart qualcommParts[] = {
    {0x001, "Oryon"},
    {0x002, "Oryon 2"},
    {0x00f, "Scorpion"},
    {0x02d, "Scorpion"},
    {0x04d, "Krait"},
    {0x06f, "Krait"},
    {0x201, "Kryo"},
    {0x205, "Kryo"},
    {0x211, "Kryo"},
    {0x800, "Kryo 2XX Gold"},
    {0x801, "Kryo 2XX Silver"},
    {0x802, "Kryo 3XX Gold"},
    {0x803, "Kryo 3XX Silver"},
    {0x804, "Kryo 4XX Gold"},
    {0x805, "Kryo 4XX Silver"},
    {0xc00, "Falkor"},
    {0xc01, "Saphira"},
};

constexpr ArmPart samsungParts[] = {
    {0x001, "Exynos-M1"},
    {0x002, "Exynos-M3"},
    {0x003, "Exynos-M4"},
    {0x004, "Exynos-M5"},
};

constexpr ArmPart marvellParts[] = {
    {0x131, "Feroceon 88FR131"},
    {0x581, "PJ4/PJ4b"},
    {0x584, "PJ4B-MP"},
};

// Apple's virtual machines and containers show their guests part 0.
constexpr ArmPart appleParts[] = {
    {0x000, "(virtual CPU)"},
    {0x001, "A7 Cyclone"},
    {0x002, "A8 Typhoon"},
    {0x003, "A8X Typhoon"},
    {0x004, "A9 Twister"},
    {0x005, "A9/A9X Twister"},
    {0x006, "A10/T2 Hurricane-Zephyr"},
    {0x007, "A10X Hurricane-Zephyr"},
    {0x008, "A11 Monsoon"},
    {0x009, "A11 Mistral"},
    {0x00b, "A12 Vortex"},
    {0x00c, "A12 Tempest"},
    {0x00f, "Tempest M9"},
    {0x010, "A12X/A12Z Vortex"},
    {0x011, "A12X/A12Z Tempest"},
    {0x012, "A13 Lightning"},
    {0x013, "A13 Thunder"},
    {0x020, "A14 Icestorm"},
    {0x021, "A14 Firestorm"},
    {0x022, "M1 Icestorm"},
    {0x023, "M1 Firestorm"},
    {0x024, "M1 Pro Icestorm"},
    {0x025, "M1 Pro Firestorm"},
    {0x026, "Thunder M10"},
    {0x028, "M1 Max/Ultra Icestorm"},
    {0x029, "M1 Max/Ultra Firestorm"},
    {0x030, "A15 Blizzard"},
    {0x031, "A15 Avalanche"},
    {0x032, "M2 Blizzard"},
    {0x033, "M2 Avalanche"},
    {0x034, "M2 Pro Blizzard"},
    {0x035, "M2 Pro Avalanche"},
    {0x036, "A16 Sawtooth"},
    {0x037, "A16 Everest"},
    {0x038, "M2 Max/Ultra Blizzard"},
    {0x039, "M2 Max/Ultra Avalanche"},
};

constexpr ArmPart faradayParts[] = {
    {0x526, "FA526"},
    {0x626, "FA626"},
};

// Intel's XScale and IXP.
constexpr ArmPart intelParts[] = {
    {0x200, "i80200"},        {0x210, "PXA250A"},
    {0x212, "PXA210A"},       {0x242, "i80321-400"},
    {0x243, "i80321-600"},    {0x290, "PXA250B/PXA26x"},
    {0x292, "PXA210B"},       {0x2c2, "i80321-400-B0"},
    {0x2c3, "i80321-600-B0"}, {0x2d0, "PXA250C/PXA255/PXA26x"},
    {0x2d2, "PXA210C"},       {0x411, "PXA27x"},
    {0x41c, "IPX425-533"},    {0x41d, "IPX425-400"},
    {0x41f, "IPX425-266"},    {0x682, "PXA32x"},
    {0x683, "PXA930/PXA935"}, {0x688, "PXA30x"},
    {0x689, "PXA31x"},        {0xb11, "SA1110"},
    {0xc12, "IPX1200"},
};

constexpr ArmPart microsoftParts[] = {
    {0xd49, "Azure Cobalt 100"},
};

constexpr ArmPart phytiumParts[] = {
    {0x303, "FTC310"}, {0x660, "FTC660"}, {0x661, "FTC661"}, {0x662, "FTC662"},
    {0x663, "FTC663"}, {0x664, "FTC664"}, {0x862, "FTC862"},
};

constexpr ArmPart ampereParts[] = {
    {0xac3, "Ampere-1"},
    {0xac4, "Ampere-1a"},
};

template <std::size_t count>
constexpr ArmImplementer implementer(unsigned long id, const char* name,
                                     const ArmPart (&parts)[count])
{
    return {id, name, parts, count};
}

constexpr ArmImplementer withoutParts(unsigned long id, const char* name)
{
    return {id, name, nullptr, 0};
}

// The implementer codes of the Arm architecture's main ID register.
constexpr ArmImplementer implementers[] = {
    implementer(0x41, "ARM", armParts),
    implementer(0x42, "Broadcom", broadcomParts),
    implementer(0x43, "Cavium", caviumParts),
    implementer(0x44, "DEC", decParts),
    implementer(0x46, "Fujitsu", fujitsuParts),
    implementer(0x48, "HiSilicon", hisiliconParts),
    withoutParts(0x49, "Infineon"),
    withoutParts(0x4d, "Motorola"),
    implementer(0x4e, "NVIDIA", nvidiaParts),
    implementer(0x50, "APM", apmParts),
    implementer(0x51, "Qualcomm", qualcommParts),
    implementer(0x53, "Samsung", samsungParts),
    implementer(0x56, "Marvell", marvellParts),
    implementer(0x61, "Apple", appleParts),
    implementer(0x66, "Faraday", faradayParts),
    implementer(0x69, "Intel", intelParts),
    implementer(0x6d, "Microsoft", microsoftParts),
    implementer(0x70, "Phytium", phytiumParts),
    implementer(0xc0, "Ampere", ampereParts),
};

} // namespace

ArmImplementers armImplementers()
{
    return {implementers, std::size(implementers)};
}

const ArmImplementer* armImplementer(unsigned long id)
{
    for (const ArmImplementer& entry : implementers) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

const ArmPart* armPart(const ArmImplementer& implementer, unsigned long id)
{
    for (const ArmPart& part : implementer) {
        if (part.id == id)
            return &part;
    }
    return nullptr;
}

} // namespace Zelvan::Util::Native::Linux
