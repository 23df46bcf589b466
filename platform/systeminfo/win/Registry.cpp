// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "Registry_p.h"

namespace Zelvan::Util::Native::Windows {

std::optional<std::wstring> machineString(const wchar_t* subkey, const wchar_t* value)
{
    constexpr DWORD flags = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    // One call for the texts that fit, as the registry's names and versions
    // do; a longer one is read again into room of its size.
    wchar_t buffer[256];
    DWORD bytes = sizeof buffer;
    LONG result = RegGetValueW(HKEY_LOCAL_MACHINE, subkey, value, flags, nullptr, buffer, &bytes);
    if (result == ERROR_SUCCESS)
        return std::wstring(buffer, wcsnlen(buffer, bytes / sizeof(wchar_t)));
    if (result != ERROR_MORE_DATA)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    result = RegGetValueW(HKEY_LOCAL_MACHINE, subkey, value, flags, nullptr, text.data(), &bytes);
    if (result != ERROR_SUCCESS)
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

std::optional<std::uint64_t> machineNumber(const wchar_t* subkey, const wchar_t* value)
{
    unsigned char data[8] = {};
    DWORD bytes = sizeof data;
    DWORD type = REG_NONE;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, subkey, value,
                     RRF_RT_REG_DWORD | RRF_RT_REG_QWORD | RRF_RT_REG_BINARY |
                         RRF_SUBKEY_WOW6464KEY,
                     &type, data, &bytes) != ERROR_SUCCESS ||
        (bytes != 4 && bytes != 8))
        return std::nullopt;
    // Little-endian, as the registry keeps numbers.
    std::uint64_t number = 0;
    for (DWORD i = bytes; i > 0; --i)
        number = number << 8 | data[i - 1];
    return number;
}

} // namespace Zelvan::Util::Native::Windows
