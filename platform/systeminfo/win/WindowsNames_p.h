// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_WINDOWSNAMES_P_H
#define ZELVAN_WINDOWSNAMES_P_H

#include <string>

namespace Zelvan::Util::Native::Windows {

// The product type of RTL_OSVERSIONINFOEXW: 1 is a workstation, 2 a domain
// controller, 3 a server.
constexpr unsigned int workstationProductType = 1;

// "Windows 11", "Windows 10", "Windows 8.1", ... or "Windows Server 2022",
// ..., from the version numbers the kernel reports. Windows 11 still calls
// itself 10.0: only its build number, 22000 and later, tells it apart.
std::string windowsName(unsigned int major, unsigned int minor, unsigned int build,
                        unsigned int productType);

} // namespace Zelvan::Util::Native::Windows

#endif
