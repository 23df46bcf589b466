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

struct ServerBuild {
    unsigned int build;
    const char* name;
};

// Windows Server on Windows 10's kernel, by build, as Microsoft names each
// release: the long-term ones by year, the semi-annual and annual channels'
// by their version.
constexpr ServerBuild serverBuilds[] = {
    {14393, "Windows Server 2016"},          {16299, "Windows Server, version 1709"},
    {17134, "Windows Server, version 1803"}, {17763, "Windows Server 2019"},
    {18362, "Windows Server, version 1903"}, {18363, "Windows Server, version 1909"},
    {19041, "Windows Server, version 2004"}, {19042, "Windows Server, version 20H2"},
    {20348, "Windows Server 2022"},          {25398, "Windows Server, version 23H2"},
    {26100, "Windows Server 2025"},
};

const char* knownServerBuild(unsigned int build)
{
    for (const ServerBuild& known : serverBuilds) {
        if (known.build == build)
            return known.name;
    }
    return nullptr;
}

std::string withVersion(std::string name, const std::string& version)
{
    return version.empty() ? name : name + ", version " + version;
}

std::string serverName(const WindowsRelease& release)
{
    if (release.major == 10 && release.minor == 0) {
        if (const char* name = knownServerBuild(release.build))
            return name;
        // A release this table does not know: never an older one's name.
        return withVersion("Windows Server", release.displayVersion);
    }
    if (release.major == 6 && release.minor == 3)
        return "Windows Server 2012 R2";
    if (release.major == 6 && release.minor == 2)
        return "Windows Server 2012";
    if (release.major == 6 && release.minor == 1)
        return "Windows Server 2008 R2";
    if (release.major == 6 && release.minor == 0)
        return "Windows Server 2008";
    if (release.major == 5 && release.minor == 2)
        return "Windows Server 2003";
    return "Windows Server";
}

bool isMultiSession(const WindowsRelease& release)
{
    return release.editionId == "ServerRdsh";
}

bool isAzureStackHci(const WindowsRelease& release)
{
    return release.editionId.rfind("ServerAzureStackHCI", 0) == 0;
}

// Azure Stack HCI took the name Azure Local in 2024, from version 23H2 on.
std::string azureStackHciName(const WindowsRelease& release)
{
    return withVersion(release.build >= 25398 ? "Azure Local" : "Azure Stack HCI",
                       release.displayVersion);
}

} // namespace

bool nameNeedsEdition(const WindowsRelease& release)
{
    return release.productType != workstationProductType;
}

bool nameNeedsDisplayVersion(const WindowsRelease& release)
{
    if (release.productType == workstationProductType || isMultiSession(release))
        return false;
    return isAzureStackHci(release) ||
           (release.major == 10 && release.minor == 0 && !knownServerBuild(release.build));
}

std::string windowsName(const WindowsRelease& release)
{
    // Enterprise multi-session runs users' desktop applications: a desktop.
    if (release.productType == workstationProductType || isMultiSession(release))
        return workstationName(release.major, release.minor, release.build);
    if (isAzureStackHci(release))
        return azureStackHciName(release);
    return serverName(release);
}

} // namespace Zelvan::Util::Native::Windows
