// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_SMALLFILE_H
#define ZELVAN_SMALLFILE_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Zelvan::Util::Native::Linux {

// Reads the start of a file: at most limit bytes, and no further than the
// first occurrence of stopAt when one is given. Nothing when the path is not
// a regular file (a directory, a FIFO, a device) or cannot be read. Files under /proc and /sys are
// made on each read, so reading less also costs the kernel less.
//
// Without stopAt, a short read is taken as the end of the file, as it is for
// regular files and sysfs attributes: that saves a read. With stopAt, reading
// goes on until the marker or the end, as /proc files need.
std::optional<std::string> readFileStart(const std::string& path, std::size_t limit,
                                         std::string_view stopAt = {});
// The same for a path relative to an open directory.
std::optional<std::string> readFileStartAt(int directory, const std::string& path,
                                           std::size_t limit, std::string_view stopAt = {});

} // namespace Zelvan::Util::Native::Linux

#endif
