// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_WIDETEXT_P_H
#define ZELVAN_WIDETEXT_P_H

#include <string>

namespace Zelvan::Util::Native::Windows {

// UTF-16 from the system as UTF-8; length -1 reads up to the first NUL.
std::string utf8(const wchar_t* text, int length = -1);
// The same for a whole text, NULs included.
std::string utf8(const std::wstring& text);

} // namespace Zelvan::Util::Native::Windows

#endif
