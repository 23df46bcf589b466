#include "PciIds.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zelvan::Util::Native::Linux {

namespace {

// Sorts after every vendor: the device class section that follows the vendor
// list, or any other line at the top level.
constexpr int otherTopLevelLine = 0x10000;
// Neither a vendor nor a device line: subsystems, comments, blank lines.
constexpr int notAnEntry = -1;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The id of "xxxx  name" at text[at], or -1.
int idAt(std::string_view text, std::size_t at) {
    if (at + 6 > text.size() || text[at + 4] != ' ' || text[at + 5] != ' ')
        return -1;
    int id = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return -1;
        id = id * 16 + digit;
    }
    return id;
}

// Comments and blank lines may stand anywhere, also between a vendor's devices.
bool isCommentOrBlank(char first) {
    return first == '#' || first == '\n' || first == '\r';
}

int vendorKey(std::string_view text, std::size_t line) {
    const char first = text[line];
    if (first == '\t' || isCommentOrBlank(first))
        return notAnEntry;
    const int id = idAt(text, line);
    return id >= 0 ? id : otherTopLevelLine;
}

int deviceKey(std::string_view text, std::size_t line) {
    const char first = text[line];
    if (isCommentOrBlank(first))
        return notAnEntry;
    if (first != '\t')
        return otherTopLevelLine;
    return idAt(text, line + 1);
}

std::size_t lineEnd(std::string_view text, std::size_t from) {
    const std::size_t end = text.find('\n', from);
    return end == std::string_view::npos ? text.size() : end + 1;
}

std::size_t lineStartAtOrAfter(std::string_view text, std::size_t at) {
    return at == 0 || text[at - 1] == '\n' ? at : lineEnd(text, at);
}

// The first line starting in [lo, hi) whose key is at least wanted, or hi.
// Lines whose key is notAnEntry are stepped over.
template <typename KeyOf>
std::size_t lowerBound(std::string_view text, std::size_t lo, std::size_t hi, int wanted,
                       KeyOf keyOf) {
    std::size_t best = hi;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        std::size_t line = lineStartAtOrAfter(text, mid);
        int key = notAnEntry;
        while (line < hi && (key = keyOf(text, line)) == notAnEntry)
            line = lineEnd(text, line);
        if (line >= hi) {
            hi = mid;
        } else if (key >= wanted) {
            best = line;
            hi = mid;
        } else {
            lo = lineEnd(text, line);
        }
    }
    return best;
}

std::string_view nameAt(std::string_view text, std::size_t nameStart) {
    std::size_t end = lineEnd(text, nameStart);
    while (end > nameStart && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    return text.substr(nameStart, end - nameStart);
}

class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                                MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                m_data = static_cast<const char*>(data);
                m_size = static_cast<std::size_t>(info.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (m_data)
            ::munmap(const_cast<char*>(m_data), m_size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return m_data != nullptr; }
    std::string_view text() const { return {m_data, m_size}; }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace

PciNames findPciNames(std::string_view database, PciId id) {
    PciNames names;
    const std::size_t vendorLine = lowerBound(database, 0, database.size(), id.vendor, vendorKey);
    if (vendorLine >= database.size() || vendorKey(database, vendorLine) != id.vendor)
        return names;
    names.vendor = nameAt(database, vendorLine + 6);

    // The vendor's devices run up to the next line at the top level.
    const std::size_t devicesBegin = lineEnd(database, vendorLine);
    const std::size_t devicesEnd =
        lowerBound(database, devicesBegin, database.size(), id.vendor + 1, vendorKey);
    const std::size_t deviceLine =
        lowerBound(database, devicesBegin, devicesEnd, id.device, deviceKey);
    if (deviceLine < devicesEnd && deviceKey(database, deviceLine) == id.device)
        names.device = nameAt(database, deviceLine + 7);
    return names;
}

std::string describePciDevice(const std::string& root, PciId id) {
    char numeric[16];
    std::snprintf(numeric, sizeof numeric, "PCI %04x:%04x", id.vendor, id.device);

    for (const char* path :
         {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids", "/usr/share/pci.ids"}) {
        const MappedFile database(root + path);
        if (!database.isOpen())
            continue;
        const PciNames names = findPciNames(database.text(), id);
        if (names.vendor.empty())
            return numeric;
        if (names.device.empty())
            return std::string(names.vendor) + ' ' + numeric;
        return std::string(names.vendor) + ' ' + std::string(names.device);
    }
    return numeric;
}

} // namespace Zelvan::Util::Native::Linux
