// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "MachineText_p.h"

#include <algorithm>

namespace Zelvan::Util {

QString machineText(const std::string& bytes)
{
    // A code unit takes at most three bytes, so the first four bytes per unit
    // of the limit hold all that can stay, control characters aside.
    const std::size_t decoded = std::min(bytes.size(), std::size_t{machineTextLimit} * 4);
    const QString text = QString::fromUtf8(bytes.data(), static_cast<int>(decoded));
    QString result;
    result.reserve(machineTextLimit);
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && c != u'\t')
            continue;
        if (result.size() == machineTextLimit)
            break;
        result += c;
    }
    if (result.size() == machineTextLimit && result.at(result.size() - 1).isHighSurrogate())
        result.chop(1);
    return result;
}

} // namespace Zelvan::Util
