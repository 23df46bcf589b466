// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "Cpuid_p.h"

#include "Text_p.h"

#include <intrin.h>

#include <cstring>

namespace Zelvan::Util::Native {

std::string cpuidBrandString()
{
    int regs[4] = {};
    __cpuid(regs, static_cast<int>(0x80000000u));
    if (static_cast<unsigned int>(regs[0]) < 0x80000004u)
        return {};

    // Leaves 0x80000002 to 0x80000004 hold 48 bytes of text, NUL-padded.
    char brand[48] = {};
    for (int part = 0; part < 3; ++part) {
        __cpuid(regs, static_cast<int>(0x80000002u) + part);
        std::memcpy(brand + 16 * part, regs, sizeof regs);
    }
    return std::string(trimmed(std::string_view(brand, sizeof brand)));
}

} // namespace Zelvan::Util::Native
