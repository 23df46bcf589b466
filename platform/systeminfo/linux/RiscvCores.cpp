// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "RiscvCores_p.h"

#include "Text_p.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace Zelvan::Util::Native::Linux {

namespace {

// The cores of the boards in public use, by their vendors' device tree
// bindings and manuals. SiFive writes the series in marchid's low bits with
// the top bit set: 7 for the U7 cores. A code name of SiFive's own device
// trees, "bullet0", is a U74 (HiFive Unmatched's older kernels).
constexpr RiscvCore sifive[] = {
    {"sifive,u74-mc", 0, "U74-MC"}, {"sifive,u74", 0x8000000000000007, "U74"},
    {"sifive,bullet0", 0, "U74"},   {"sifive,u54-mc", 0, "U54-MC"},
    {"sifive,u54", 0, "U54"},       {"sifive,e51", 0, "E51"},
    {"sifive,p550", 0, "P550"},     {"sifive,x280", 0, "X280"},
};
// T-Head's cores all write marchid 0: only the compatible tells them apart.
constexpr RiscvCore thead[] = {
    {"thead,c906", 0, "C906"},
    {"thead,c908", 0, "C908"},
    {"thead,c910", 0, "C910"},
    {"thead,c920", 0, "C920"},
};
constexpr RiscvCore spacemit[] = {
    {"spacemit,x60", 0, "X60"},
};
constexpr RiscvCore andes[] = {
    {"andestech,ax45mp", 0, "AX45MP"},
};

constexpr RiscvVendor vendors[] = {
    {0x489, "sifive", "SiFive", sifive, std::size(sifive)},
    {0x5b7, "thead", "T-Head", thead, std::size(thead)},
    {0x710, "spacemit", "SpacemiT", spacemit, std::size(spacemit)},
    {0x31e, "andestech", "Andes", andes, std::size(andes)},
};

} // namespace

std::string riscvCoreName(std::string_view compatible, std::string_view vendorId,
                          std::string_view architectureId)
{
    const std::string_view prefix = compatible.substr(0, compatible.find(','));
    for (const RiscvVendor& vendor : vendors) {
        if (compatible.empty() || prefix != vendor.prefix)
            continue;
        const auto core = std::find_if(vendor.begin(), vendor.end(), [&](const RiscvCore& c) {
            return compatible == c.compatible;
        });
        if (core != vendor.end())
            return std::string(vendor.name) + ' ' + core->name;
    }
    const std::optional<unsigned long> vendorNumber = hexNumber(vendorId);
    const std::optional<unsigned long> architecture = hexNumber(architectureId);
    for (const RiscvVendor& vendor : vendors) {
        if (!vendorNumber || *vendorNumber != vendor.vendorId || !architecture)
            continue;
        const auto core = std::find_if(vendor.begin(), vendor.end(), [&](const RiscvCore& c) {
            return c.architectureId != 0 && c.architectureId == *architecture;
        });
        if (core != vendor.end())
            return std::string(vendor.name) + ' ' + core->name;
    }
    return {};
}

std::string riscvVendorName(std::string_view vendorId)
{
    const std::optional<unsigned long> vendorNumber = hexNumber(vendorId);
    const auto vendor =
        std::find_if(std::begin(vendors), std::end(vendors), [&](const RiscvVendor& v) {
            return vendorNumber && *vendorNumber == v.vendorId;
        });
    return vendor != std::end(vendors) ? std::string(vendor->name) : std::string();
}

} // namespace Zelvan::Util::Native::Linux
