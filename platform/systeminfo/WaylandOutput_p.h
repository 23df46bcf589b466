// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_WAYLANDOUTPUT_P_H
#define ZELVAN_WAYLANDOUTPUT_P_H

#include <QSize>

#include <optional>

class QPlatformScreen;

namespace Zelvan::Util {

// The current mode of the Wayland output behind a platform screen, in device
// pixels and turned as the output is turned. QtWayland's own geometry is the
// compositor's logical size, which is not the mode under any scale but 1.
// Nothing when the screen is not QtWayland's, or this build cannot read it.
std::optional<QSize> waylandOutputSize(const QPlatformScreen& screen);

} // namespace Zelvan::Util

#endif
