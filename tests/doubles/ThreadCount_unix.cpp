// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ThreadCount.h"

#include <filesystem>
#include <iterator>
#include <system_error>

std::size_t processThreadCount()
{
    std::error_code error;
    const std::filesystem::directory_iterator tasks("/proc/self/task", error);
    if (error)
        return 0;
    return static_cast<std::size_t>(std::distance(tasks, std::filesystem::directory_iterator()));
}
