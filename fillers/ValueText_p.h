// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_VALUETEXT_P_H
#define ZELVAN_VALUETEXT_P_H

#include <QString>

#include <cstdint>
#include <string>

namespace Zelvan::Tracking::Fillers {

// A memory count divided by 2^30 and rounded to a whole number in the rounding
// mode in force, in decimal. The count's bits are read as signed, so counts
// from 2^63 on give negative numbers.
std::string memoryGigabytesText(std::uint64_t count);

// "64" when Qt's architecture name holds "64" ("x86_64", "arm64"), else "32".
std::string processorBitsOf(const QString& architecture);

// Six significant digits with a point for the decimal separator: "96",
// "81.5887", "108.792".
std::string dotsPerInchText(double dotsPerInch);

} // namespace Zelvan::Tracking::Fillers

#endif
