// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "MemoryFigures_p.h"

#include <limits>

namespace Zelvan::Util::Native {

MemoryFigures memoryFigures(std::uint64_t installed, std::uint64_t counted, std::uint64_t swap)
{
    MemoryFigures figures;
    figures.physical = installed ? installed : counted;
    const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - figures.physical;
    figures.virtualMemory = figures.physical + (swap < room ? swap : room);
    return figures;
}

} // namespace Zelvan::Util::Native
