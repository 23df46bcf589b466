// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "SmallFile_p.h"

#include "FileDescriptor_p.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace Zelvan::Util::Native::Linux {

std::optional<std::string> readFileStart(const std::string& path, std::size_t limit,
                                         std::string_view stopAt, std::size_t stopFrom)
{
    return readFileStartAt(AT_FDCWD, path, limit, stopAt, stopFrom);
}

namespace {

std::optional<std::string>
readFileUntilAt(int directory, const std::string& path, std::size_t limit,
                const std::function<std::size_t(std::string_view)>& enough)
{
    const FileDescriptor file(directory, path.c_str());
    const off_t size = file.regularFileSize();
    if (size < 0)
        return std::nullopt;

    constexpr std::size_t chunk = 4096;
    std::string text;
    while (text.size() < limit) {
        const std::size_t before = text.size();
        const std::size_t wanted = std::min(chunk, limit - before);
        text.resize(before + wanted);
        const ssize_t got = ::read(file.get(), text.data() + before, wanted);
        if (got < 0 && errno == EINTR) {
            text.resize(before);
            continue;
        }
        // A file that cannot be read is no file, not an empty one.
        if (got < 0)
            return std::nullopt;
        text.resize(before + static_cast<std::size_t>(got));
        // The end is an empty read, or the size fstat gave (no read past it
        // is needed); a short read is not: FUSE and network file systems
        // return short ones in the middle of a file.
        if (got == 0)
            break;
        const std::size_t keep = enough(text);
        if (keep != std::string_view::npos) {
            text.resize(std::min(keep, text.size()));
            break;
        }
        if (size > 0 && text.size() == static_cast<std::size_t>(size))
            break;
    }
    return text;
}

} // namespace

std::optional<std::string> readFileUntil(const std::string& path, std::size_t limit,
                                         const std::function<std::size_t(std::string_view)>& enough)
{
    return readFileUntilAt(AT_FDCWD, path, limit, enough);
}

std::optional<std::string> readFileStartAt(int directory, const std::string& path,
                                           std::size_t limit, std::string_view stopAt,
                                           std::size_t stopFrom)
{
    std::size_t searched = 0;
    return readFileUntilAt(directory, path, limit, [&](std::string_view text) {
        if (stopAt.empty())
            return std::string_view::npos;
        // The marker may straddle the previous read's end.
        const std::size_t from =
            std::max(stopFrom, searched >= stopAt.size() ? searched - stopAt.size() + 1 : 0);
        searched = text.size();
        const std::size_t at = text.find(stopAt, from);
        return at == std::string_view::npos ? at : at + stopAt.size();
    });
}

bool forEachLine(const std::string& path, std::size_t limit, std::size_t lineLimit,
                 const std::function<void(std::string_view)>& line)
{
    const FileDescriptor file(path.c_str());
    const off_t size = file.regularFileSize();
    if (size < 0)
        return false;

    char chunk[16384];
    std::string current;
    std::size_t total = 0;
    while (total < limit) {
        const ssize_t got = ::read(file.get(), chunk, std::min(sizeof chunk, limit - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
        // Read up to the size fstat gave, the end needs no empty read.
        const bool atEnd = size > 0 && total == static_cast<std::size_t>(size);
        std::string_view rest(chunk, static_cast<std::size_t>(got));
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            current.append(rest.substr(0, std::min(end, lineLimit - current.size())));
            line(current);
            current.clear();
            rest.remove_prefix(end + 1);
        }
        current.append(rest.substr(0, std::min(rest.size(), lineLimit - current.size())));
        if (atEnd)
            break;
    }
    if (!current.empty())
        line(current);
    return true;
}

ssize_t readFullyAt(int file, char* buffer, std::size_t size, off_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(file, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

std::vector<std::string> entryNames(int directory)
{
    std::vector<std::string> names;
    const int copy = ::dup(directory);
    if (copy < 0)
        return names;
    // fdopendir takes the copy over only when it succeeds.
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return names;
    }
    while (const dirent* entry = ::readdir(listing))
        names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

} // namespace Zelvan::Util::Native::Linux
