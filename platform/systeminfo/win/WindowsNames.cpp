// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WindowsNames_p.h"

namespace Zelvan::Util::Native::Windows {

namespace {

std::string workstationName(unsigned int major, unsigned int minor, unsigned int build)
{
    if (major == 10 && minor == 0)
        return build >= 22000 ? "Windows 11" : "Windows 10";
    if (major == 6 && minor == 3)
        return "Windows 8.1";
    if (major == 6 && minor == 2)
        return "Windows 8";
    if (major == 6 && minor == 1)
        return "Windows 7";
    if (major == 6 && minor == 0)
        return "Windows Vista";
    if (major == 5 && minor >= 1)
        return "Windows XP";
    return "Windows";
}

std::string serverName(unsigned int major, unsigned int minor, unsigned int build)
{
    if (major == 10 && minor == 0) {
        if (build >= 26100)
            return "Windows Server 2025";
        if (build >= 20348)
            return "Windows Server 2022";
        if (build >= 17763)
            return "Windows Server 2019";
        return "Windows Server 2016";
    }
    if (major == 6 && minor == 3)
        return "Windows Server 2012 R2";
    if (major == 6 && minor == 2)
        return "Windows Server 2012";
    if (major == 6 && minor == 1)
        return "Windows Server 2008 R2";
    if (major == 6 && minor == 0)
        return "Windows Server 2008";
    if (major == 5 && minor == 2)
        return "Windows Server 2003";
    return "Windows Server";
}

} // namespace

std::string windowsName(unsigned int major, unsigned int minor, unsigned int build,
                        unsigned int productType)
{
    return productType == workstationProductType ? workstationName(major, minor, build)
                                                 : serverName(major, minor, build);
}

} // namespace Zelvan::Util::Native::Windows
