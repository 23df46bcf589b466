// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ProcessorName_p.h"

#include <windows.h>

namespace Zelvan::Util::Native::Windows {

std::string processorNameOf(unsigned short nativeMachine,
                            const std::function<std::string()>& cpuidBrand,
                            const std::function<std::string()>& registryName)
{
    if (nativeMachine != IMAGE_FILE_MACHINE_ARM64) {
        std::string brand = cpuidBrand();
        if (!brand.empty())
            return brand;
    }
    return registryName();
}

} // namespace Zelvan::Util::Native::Windows
