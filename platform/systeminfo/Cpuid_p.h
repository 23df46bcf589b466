// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_CPUID_P_H
#define ZELVAN_CPUID_P_H

#include <string>

namespace Zelvan::Util::Native {

// The processor's brand string from CPUID, trimmed; empty where the processor
// has none (not x86, or too old to have one).
std::string cpuidBrandString();

} // namespace Zelvan::Util::Native

#endif
