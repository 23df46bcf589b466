// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_BENCH_ALLOCATIONCOUNTER_H
#define ZELVAN_BENCH_ALLOCATIONCOUNTER_H

#include <cstdint>

// Calls of the global operator new in this process, from any library. Qt's
// text and container data come from malloc and are not counted.
std::uint64_t allocationCount();

#endif
