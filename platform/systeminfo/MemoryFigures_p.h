// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_MEMORYFIGURES_P_H
#define ZELVAN_MEMORYFIGURES_P_H

#include <cstdint>

namespace Zelvan::Util::Native {

struct MemoryFigures {
    std::uint64_t physical = 0;
    std::uint64_t virtualMemory = 0;
};

// Physical memory is the memory installed where the system knows it (0 where
// it does not), else the RAM it counts, which leaves out what firmware and
// graphics take; virtual memory is that plus swap or page files, so it is
// never below the physical figure. Sums that do not fit stop at the largest
// number.
MemoryFigures memoryFigures(std::uint64_t installed, std::uint64_t counted, std::uint64_t swap);

} // namespace Zelvan::Util::Native

#endif
