// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_THREADCOUNT_H
#define ZELVAN_TESTS_THREADCOUNT_H

#include <cstddef>

// The threads of this process as the operating system counts them; 0 where
// it does not say.
std::size_t processThreadCount();

#endif
