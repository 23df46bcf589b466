// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_RISCVCORES_P_H
#define ZELVAN_RISCVCORES_P_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zelvan::Util::Native::Linux {

// A RISC-V core: its device tree compatible ("sifive,u74-mc", what the
// kernel writes as uarch), and where the vendor's architecture ID tells it
// apart, that ID (marchid).
struct RiscvCore {
    const char* compatible;
    std::uint64_t architectureId; // 0 where it does not tell the core
    const char* name;
};

// A vendor's JEDEC ID (mvendorid) and compatible prefix, with its cores: a
// core exists only inside its vendor's row.
struct RiscvVendor {
    std::uint64_t vendorId;
    const char* prefix; // "sifive"
    const char* name;
    const RiscvCore* cores;
    std::size_t coreCount;

    const RiscvCore* begin() const { return cores; }
    const RiscvCore* end() const { return cores + coreCount; }
};

// The core of a device tree compatible, else of a vendor and architecture
// ID as cpuinfo writes them ("0x489", "0x8000000000000007"); empty where our
// table does not know it.
std::string riscvCoreName(std::string_view compatible, std::string_view vendorId,
                          std::string_view architectureId);

// The vendor of a vendor ID as cpuinfo writes it ("0x5b7": "T-Head"); empty
// where our table does not know it.
std::string riscvVendorName(std::string_view vendorId);

} // namespace Zelvan::Util::Native::Linux

#endif
