// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_SCREENSIZE_P_H
#define ZELVAN_SCREENSIZE_P_H

#include <QSize>
#include <QSizeF>

namespace Zelvan::Util {

// A size in device pixels from a size in logical ones: each side times the
// device pixel ratio, rounded to the nearest whole pixel.
QSize deviceSize(QSizeF logical, qreal devicePixelRatio);

// Whether an output's mode, as a private layout gave it, can be the mode of a
// screen of this logical size and device pixel ratio: at least the logical
// size and at most that times the ratio, on each side. A mode read from a
// layout other than the one the code was built against fails this.
bool isPlausibleMode(QSize mode, QSize logical, qreal devicePixelRatio);

} // namespace Zelvan::Util

#endif
