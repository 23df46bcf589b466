// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "DisplayAdapters_p.h"

#include "Registry_p.h"
#include "WideText_p.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <optional>

namespace Zelvan::Util::Native::Windows {

const wchar_t displayClassKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";

std::string primaryAdapterName(const std::vector<DisplayAdapter>& adapters,
                               const std::function<std::vector<std::string>()>& machineAdapters)
{
    if (adapters.empty())
        return {};
    const auto primary =
        std::find_if(adapters.begin(), adapters.end(),
                     [](const DisplayAdapter& adapter) { return adapter.primary; });
    const DisplayAdapter& chosen = primary != adapters.end() ? *primary : adapters.front();
    if (!chosen.remote)
        return chosen.name;
    for (const std::string& name : machineAdapters()) {
        if (!name.empty() && name != chosen.name)
            return name;
    }
    return chosen.name;
}

std::vector<std::string> displayClassAdapters(const wchar_t* classKey)
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, classKey, 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
        ERROR_SUCCESS)
        return names;
    // Devices are the subkeys 0000, 0001, ...; "Properties" is none.
    wchar_t subkey[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(std::size(subkey));
        if (RegEnumKeyExW(key, index, subkey, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        if (length != 4 || !std::all_of(subkey, subkey + 4, [](wchar_t c) { return iswdigit(c); }))
            continue;
        const std::wstring device = std::wstring(classKey) + L"\\" + subkey;
        if (const std::optional<std::wstring> description =
                machineString(device.c_str(), L"DriverDesc"))
            names.push_back(utf8(*description));
    }
    RegCloseKey(key);
    return names;
}

} // namespace Zelvan::Util::Native::Windows
