// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_REGISTRY_P_H
#define ZELVAN_REGISTRY_P_H

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Zelvan::Util::Native::Windows {

// A value under HKEY_LOCAL_MACHINE, read from the 64-bit view also by a
// 32-bit process. Empty when it is missing or of another type.
std::optional<std::wstring> machineString(const wchar_t* subkey, const wchar_t* value);
std::optional<DWORD> machineDword(const wchar_t* subkey, const wchar_t* value);
// A number stored as a DWORD, a QWORD, or binary data of 4 or 8 bytes, as
// drivers store sizes ("HardwareInformation.MemorySize").
std::optional<std::uint64_t> machineNumber(const wchar_t* subkey, const wchar_t* value);

} // namespace Zelvan::Util::Native::Windows

#endif
