// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WaylandOutput_p.h"

// A build without QtWayland's private headers: the platform screen's own
// geometry stands.
namespace Zelvan::Util {

std::optional<QSize> waylandOutputSize(const QPlatformScreen&)
{
    return std::nullopt;
}

} // namespace Zelvan::Util
