// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TEXT_P_H
#define ZELVAN_TEXT_P_H

#include <optional>
#include <string_view>

namespace Zelvan::Util::Native {

// text without leading and trailing spaces, tabs, line ends and NULs.
std::string_view trimmed(std::string_view text);

// Takes the first line off text and returns it, without its line end.
std::string_view takeLine(std::string_view& text);

// The whole of text as a hexadecimal number, with or without "0x" in front;
// nothing when it is empty, holds anything else or does not fit.
std::optional<unsigned long> hexNumber(std::string_view text);

// The whole of text as a decimal number; nothing when it is empty, holds
// anything else or does not fit.
std::optional<unsigned long> decimalNumber(std::string_view text);

} // namespace Zelvan::Util::Native

#endif
