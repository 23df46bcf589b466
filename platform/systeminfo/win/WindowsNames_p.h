// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_WINDOWSNAMES_P_H
#define ZELVAN_WINDOWSNAMES_P_H

#include <string>

namespace Zelvan::Util::Native::Windows {

// The product type of RTL_OSVERSIONINFOEXW: 1 is a workstation, 2 a domain
// controller, 3 a server.
constexpr unsigned int workstationProductType = 1;

// What names a Windows release: the kernel's numbers, and where they do not
// tell enough, the registry's EditionID ("ServerRdsh") and DisplayVersion
// ("23H2").
struct WindowsRelease {
    unsigned int major = 0;
    unsigned int minor = 0;
    unsigned int build = 0;
    unsigned int productType = workstationProductType;
    std::string editionId;
    std::string displayVersion;
};

// Whether windowsName needs the EditionID, and the DisplayVersion, of a
// release: a workstation's name comes from its numbers alone.
bool nameNeedsEdition(const WindowsRelease& release);
bool nameNeedsDisplayVersion(const WindowsRelease& release);

// "Windows 11" (a build from 22000 on still calls itself 10.0), "Windows 10",
// "Windows 8.1", ...; Enterprise multi-session (EditionID "ServerRdsh", a
// server product type) by its desktop name; servers by Microsoft's names,
// channel releases with their version ("Windows Server, version 23H2"),
// Azure Stack HCI and Azure Local by theirs; a server build newer than these
// names by its DisplayVersion, never by an older release's name.
std::string windowsName(const WindowsRelease& release);

} // namespace Zelvan::Util::Native::Windows

#endif
