// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "Cpuid_p.h"

#include "Text_p.h"

#include <cpuid.h>

#include <cstring>

namespace Zelvan::Util::Native {

std::string cpuidBrandString()
{
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0x80000000u, &eax, &ebx, &ecx, &edx) || eax < 0x80000004u)
        return {};

    // Leaves 0x80000002 to 0x80000004 hold 48 bytes of text, NUL-padded.
    char brand[48] = {};
    for (unsigned int part = 0; part < 3; ++part) {
        unsigned int regs[4] = {};
        __cpuid(0x80000002u + part, regs[0], regs[1], regs[2], regs[3]);
        std::memcpy(brand + 16 * part, regs, sizeof regs);
    }
    return std::string(trimmed(std::string_view(brand, sizeof brand)));
}

} // namespace Zelvan::Util::Native
