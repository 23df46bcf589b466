// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TEXT_H
#define ZELVAN_TEXT_H

#include <string_view>

namespace Zelvan::Util::Native {

// text without leading and trailing spaces, tabs, line ends and NULs.
std::string_view trimmed(std::string_view text);

// Takes the first line off text and returns it, without its line end.
std::string_view takeLine(std::string_view& text);

} // namespace Zelvan::Util::Native

#endif
