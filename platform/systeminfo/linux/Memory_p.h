// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_MEMORY_P_H
#define ZELVAN_MEMORY_P_H

#include <cstdint>
#include <string>

namespace Zelvan::Util::Native::Linux {

// Bytes of memory installed as the kernel lists it under
// root/sys/devices/system/memory: its memory blocks times their size, as
// lsmem totals them. 0 where it lists none (a kernel without memory hotplug,
// a container without the folder).
std::uint64_t memoryBlocksBytes(const std::string& root);

} // namespace Zelvan::Util::Native::Linux

#endif
