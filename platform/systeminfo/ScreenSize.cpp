// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ScreenSize_p.h"

#include <cmath>

namespace Zelvan::Util {

QSize deviceSize(QSizeF logical, qreal devicePixelRatio)
{
    return (logical * devicePixelRatio).toSize();
}

bool isPlausibleMode(QSize mode, QSize logical, qreal devicePixelRatio)
{
    if (logical.isEmpty() || !(devicePixelRatio >= 1) || !std::isfinite(devicePixelRatio))
        return false;
    const QSize largest = deviceSize(logical, devicePixelRatio);
    return mode.width() >= logical.width() && mode.height() >= logical.height() &&
           mode.width() <= largest.width() && mode.height() <= largest.height();
}

} // namespace Zelvan::Util
