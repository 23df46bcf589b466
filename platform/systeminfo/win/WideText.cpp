// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WideText_p.h"

#include <windows.h>

namespace Zelvan::Util::Native::Windows {

std::string utf8(const wchar_t* text, int length)
{
    if (!text || length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    // With length -1 the count includes the terminating NUL.
    if (length < 0 && !result.empty() && result.back() == '\0')
        result.pop_back();
    return result;
}

std::string utf8(const std::wstring& text)
{
    return utf8(text.c_str(), static_cast<int>(text.size()));
}

} // namespace Zelvan::Util::Native::Windows
