// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_FAILINGALLOCATOR_H
#define ZELVAN_TESTS_FAILINGALLOCATOR_H

#include <cstddef>

// The global operator new of the test binary, which can be told to throw
// std::bad_alloc on the n-th allocation from now. Qt's own data comes from
// malloc and is not affected.
namespace FailingAllocator {

void failAt(std::size_t n);
void disarm();

// False where something else (valgrind) has put its own operator new in place.
bool inEffect();

} // namespace FailingAllocator

#endif
