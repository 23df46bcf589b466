#ifndef ZELVAN_FILEDESCRIPTOR_H
#define ZELVAN_FILEDESCRIPTOR_H

#include <fcntl.h>
#include <unistd.h>

namespace Zelvan::Util::Native::Linux {

// Opens a file for reading, relative to a directory that is open already
// when one is given, and closes it on the way out.
class FileDescriptor {
public:
    explicit FileDescriptor(const char* path, int flags = O_RDONLY | O_CLOEXEC)
        : FileDescriptor(AT_FDCWD, path, flags)
    {
    }
    FileDescriptor(int directory, const char* path, int flags = O_RDONLY | O_CLOEXEC)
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

private:
    int m_fd;
};

} // namespace Zelvan::Util::Native::Linux

#endif
