// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ValueText_p.h"

#include "SystemInfo.h"

#include <cmath>

namespace Zelvan::Tracking::Fillers {

std::string memoryGigabytesText(std::uint64_t count)
{
    double value = static_cast<double>(static_cast<std::int64_t>(count));
    // Three exact steps of 2^-10: bytes to gibibytes.
    constexpr double perKibi = 0x1p-10;
    value *= perKibi;
    value *= perKibi;
    value *= perKibi;
    // The quotient lies within +-2^33, so 64 bits always hold it; where it
    // fits 32 bits the text is the same as a 32-bit integer's.
    return std::to_string(static_cast<std::int64_t>(std::nearbyint(value)));
}

std::string processorBitsOf(const QString& architecture)
{
    return architecture.indexOf(QLatin1String("64"), 0, Qt::CaseSensitive) >= 0 ? "64" : "32";
}

std::string dotsPerInchText(double dotsPerInch)
{
    QString text = QString::number(dotsPerInch, 'g', 6);
    text.replace(QStringLiteral(","), QStringLiteral("."), Qt::CaseSensitive);
    return Util::QStringToUtf8(text);
}

} // namespace Zelvan::Tracking::Fillers
