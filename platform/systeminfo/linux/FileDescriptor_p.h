// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_FILEDESCRIPTOR_P_H
#define ZELVAN_FILEDESCRIPTOR_P_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zelvan::Util::Native::Linux {

// Opens a file for reading, relative to a directory that is open already
// when one is given, and closes it on the way out. Opening never blocks: a
// FIFO or a device in place of a machine file must not stall the caller.
class FileDescriptor {
public:
    static constexpr int readFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

    explicit FileDescriptor(const char* path, int flags = readFlags)
        : FileDescriptor(AT_FDCWD, path, flags)
    {
    }
    FileDescriptor(int directory, const char* path, int flags = readFlags)
        : m_fd(::openat(directory, path, flags))
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }

    // Only regular files are read: not directories, FIFOs or devices.
    bool isRegularFile() const { return regularFileSize() >= 0; }

    // The size fstat gives a regular file (0 for procfs and most of sysfs,
    // whose size is not known before reading), or -1 for anything else.
    off_t regularFileSize() const
    {
        struct stat info {};
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
            return -1;
        return info.st_size;
    }

private:
    int m_fd;
};

} // namespace Zelvan::Util::Native::Linux

#endif
