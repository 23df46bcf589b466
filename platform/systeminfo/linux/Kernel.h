// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_KERNEL_H
#define ZELVAN_KERNEL_H

#include <string>
#include <string_view>

namespace Zelvan::Util::Native::Linux {

// "64" or "32" for the kernel's machine name ("x86_64", "aarch64", "i686",
// "armv7l", ...); empty for an empty name.
std::string bitsOfMachine(std::string_view machine);

} // namespace Zelvan::Util::Native::Linux

#endif
