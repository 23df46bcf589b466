// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "Registry_p.h"

namespace Zelvan::Util::Native::Windows {

std::optional<std::wstring> machineString(const wchar_t* subkey, const wchar_t* value)
{
    constexpr DWORD flags = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, subkey, value, flags, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        bytes < sizeof(wchar_t))
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, subkey, value, flags, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The size counts the terminating NUL.
    text.resize(wcsnlen(text.c_str(), bytes / sizeof(wchar_t)));
    return text;
}

std::optional<DWORD> machineDword(const wchar_t* subkey, const wchar_t* value)
{
    DWORD data = 0;
    DWORD bytes = sizeof data;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, subkey, value, RRF_RT_REG_DWORD | RRF_SUBKEY_WOW6464KEY,
                     nullptr, &data, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return data;
}

} // namespace Zelvan::Util::Native::Windows
