// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "Cpuid_p.h"

namespace Zelvan::Util::Native {

// Only x86 has a brand string; other processors are named by the back end.
std::string cpuidBrandString()
{
    return {};
}

} // namespace Zelvan::Util::Native
