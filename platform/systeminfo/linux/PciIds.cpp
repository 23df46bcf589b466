// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "PciIds_p.h"

#include "FileDescriptor_p.h"
#include "SmallFile_p.h"
#include "Text_p.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Zelvan::Util::Native::Linux {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A file read on demand in aligned blocks, the last few of them kept. A search
// touches a handful of blocks. The blocks are large because a read costs
// mostly its system call, and a search that lands among a big vendor's
// devices reads on to the next vendor. Mapping the file instead would cost a
// page fault for every page touched, which is dearer than a read.
//
// A search reads at most a budget of bytes: a file that is not laid out as
// pci.ids (one endless line, no line ends at all) could otherwise make it
// read the file many times over. Once the budget is spent, every byte reads
// as a line end and the search ends with nothing found.
class FileText {
public:
    // The largest vendor list (Intel's) is about 370 KB; a search reads it
    // once and a few blocks around the probes.
    static constexpr std::size_t budget = 1024 * 1024;

    FileText(int fd, std::size_t size)
        : m_fd(fd)
        , m_size(size)
        , m_blocks(new char[slots * blockSize])
    {
        m_offsets.fill(npos);
    }

    std::size_t size() const { return m_size; }
    // The budget is spent or a read failed.
    bool failed() const { return m_failed; }

    char at(std::size_t i)
    {
        const char* block = blockHolding(i);
        return block ? block[i % blockSize] : '\n';
    }

    // The bytes from `from` to the end of its block: those that lie together.
    std::string_view chunk(std::size_t from)
    {
        const char* block = blockHolding(from);
        if (!block)
            return {};
        const std::size_t inBlock = from % blockSize;
        const std::size_t length = std::min(blockSize, m_size - (from - inBlock));
        return {block + inBlock, length - inBlock};
    }

    std::size_t find(char c, std::size_t from)
    {
        while (from < m_size) {
            const char* block = blockHolding(from);
            if (!block)
                return npos;
            const std::size_t inBlock = from % blockSize;
            const std::size_t length = std::min(blockSize, m_size - (from - inBlock)) - inBlock;
            if (const void* hit = std::memchr(block + inBlock, c, length))
                return from +
                       static_cast<std::size_t>(static_cast<const char*>(hit) - (block + inBlock));
            from += length;
        }
        return npos;
    }

private:
    static constexpr std::size_t blockSize = 16384;
    static constexpr std::size_t slots = 6;

    // Nothing is read, and no block is handed out, once a read has failed or
    // the budget is spent: the search's answer is dropped then anyway.
    const char* blockHolding(std::size_t i)
    {
        if (m_failed)
            return nullptr;
        const std::size_t offset = i - i % blockSize;
        if (offset == m_lastOffset)
            return m_last;
        for (std::size_t slot = 0; slot < slots; ++slot) {
            if (m_offsets[slot] == offset)
                return remember(offset, m_blocks.get() + slot * blockSize);
        }
        const std::size_t wanted = std::min(blockSize, m_size - offset);
        if (m_read + wanted > budget) {
            m_failed = true;
            return nullptr;
        }
        m_read += wanted;
        const std::size_t slot = m_next++ % slots;
        char* block = m_blocks.get() + slot * blockSize;
        m_offsets[slot] = npos;
        if (readFullyAt(m_fd, block, wanted, static_cast<off_t>(offset)) !=
            static_cast<ssize_t>(wanted)) {
            m_failed = true;
            return nullptr;
        }
        m_offsets[slot] = offset;
        return remember(offset, block);
    }

    // Most reads fall in the block read last.
    const char* remember(std::size_t offset, const char* block)
    {
        m_lastOffset = offset;
        m_last = block;
        return block;
    }

    int m_fd;
    std::size_t m_size;
    std::unique_ptr<char[]> m_blocks;
    std::array<std::size_t, slots> m_offsets{};
    std::size_t m_next = 0;
    std::size_t m_lastOffset = npos;
    const char* m_last = nullptr;
    std::size_t m_read = 0;
    bool m_failed = false;
};

// Sorts after every vendor: the device class section that follows the vendor
// list, or any other line at the top level.
constexpr int otherTopLevelLine = 0x10000;
// Neither a vendor nor a device line: subsystems, comments, blank lines.
constexpr int notAnEntry = -1;

// The first bytes of a line: enough to tell its kind and id.
struct LineHead {
    char bytes[8];
    std::size_t size;
};

LineHead headAt(FileText& text, std::size_t line)
{
    LineHead head{{}, std::min<std::size_t>(8, text.size() - line)};
    for (std::size_t i = 0; i < head.size; ++i)
        head.bytes[i] = text.at(line + i);
    return head;
}

// The id of "xxxx  name" at head.bytes[at], or -1.
int idAt(const LineHead& head, std::size_t at)
{
    if (at + 6 > head.size || head.bytes[at + 4] != ' ' || head.bytes[at + 5] != ' ')
        return -1;
    const std::optional<std::uint16_t> id = pciIdNumber(std::string_view(head.bytes + at, 4));
    return id ? *id : -1;
}

// Comments and blank lines may stand anywhere, also between a vendor's devices.
bool isCommentOrBlank(char first)
{
    return first == '#' || first == '\n' || first == '\r';
}

int vendorKey(const LineHead& head)
{
    const char first = head.bytes[0];
    if (first == '\t' || isCommentOrBlank(first))
        return notAnEntry;
    const int id = idAt(head, 0);
    return id >= 0 ? id : otherTopLevelLine;
}

int deviceKey(const LineHead& head)
{
    const char first = head.bytes[0];
    if (isCommentOrBlank(first))
        return notAnEntry;
    if (first != '\t')
        return otherTopLevelLine;
    // Most lines in a vendor's list are subsystems, two tabs in.
    if (head.size > 1 && head.bytes[1] == '\t')
        return notAnEntry;
    return idAt(head, 1);
}

std::size_t lineEnd(FileText& text, std::size_t from)
{
    const std::size_t end = text.find('\n', from);
    return end == npos ? text.size() : end + 1;
}

std::size_t lineStartAtOrAfter(FileText& text, std::size_t at)
{
    return at == 0 || text.at(at - 1) == '\n' ? at : lineEnd(text, at);
}

// Calls visit(line, head) for the lines starting in [from, to), in order,
// until it returns true; returns that line, or npos. Within a block the lines
// are found straight in its memory, which is what makes long walks cheap.
template <typename Visit>
std::size_t visitLines(FileText& text, std::size_t from, std::size_t to, Visit visit)
{
    std::size_t line = lineStartAtOrAfter(text, from);
    while (line < to) {
        const std::string_view chunk = text.chunk(line);
        if (chunk.empty())
            return npos;
        std::size_t at = 0; // where the line starts in chunk
        for (;;) {
            LineHead head{{}, 8};
            if (at + 8 <= chunk.size())
                std::memcpy(head.bytes, chunk.data() + at, 8);
            else
                head = headAt(text, line);
            if (visit(line, head))
                return line;
            const std::size_t end = chunk.find('\n', at);
            if (end == npos) {
                line = lineEnd(text, line);
                break;
            }
            line += end + 1 - at;
            at = end + 1;
            if (line >= to)
                return npos;
            if (at >= chunk.size())
                break;
        }
    }
    return npos;
}

struct Entry {
    std::size_t line = npos;
    int key = notAnEntry;
};

// The first entry line starting in [from, to).
template <typename KeyOf>
Entry firstEntry(FileText& text, std::size_t from, std::size_t to, KeyOf keyOf)
{
    Entry first;
    visitLines(text, from, to, [&](std::size_t line, const LineHead& head) {
        first = {line, keyOf(head)};
        return first.key != notAnEntry;
    });
    return first.key != notAnEntry ? first : Entry{};
}

// The last entry line starting in [from, to).
template <typename KeyOf>
Entry lastEntry(FileText& text, std::size_t from, std::size_t to, KeyOf keyOf)
{
    Entry last;
    visitLines(text, from, to, [&](std::size_t line, const LineHead& head) {
        const int key = keyOf(head);
        if (key != notAnEntry)
            last = {line, key};
        return false;
    });
    return last;
}

// The first entry line starting in [lo, hi) whose key is at least wanted, or
// hi. Lines whose key is notAnEntry (subsystems, comments, or a vendor's
// devices when looking for vendors) are stepped over.
//
// A probe that lands among such lines looks for the nearest entry in both
// directions, a few kilobytes at a time: a big vendor's devices run for
// hundreds of kilobytes, and the nearer edge is on average half as far.
template <typename KeyOf>
std::size_t lowerBound(FileText& text, std::size_t lo, std::size_t hi, int wanted, KeyOf keyOf)
{
    constexpr std::size_t step = 4096;
    std::size_t best = hi;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        std::size_t back = mid; // [back, forward) holds no entry line start
        std::size_t forward = mid;
        Entry after, before;
        while (after.line == npos && before.line == npos && (forward < hi || back > lo) &&
               !text.failed()) {
            if (forward < hi) {
                const std::size_t to = std::min(hi, forward + step);
                after = firstEntry(text, forward, to, keyOf);
                forward = after.line == npos ? to : after.line;
            }
            if (after.line == npos && back > lo) {
                const std::size_t from = back - std::min(step, back - lo);
                before = lastEntry(text, from, back, keyOf);
                back = from;
            }
        }
        if (after.line != npos) {
            if (after.key >= wanted) {
                best = after.line;
                hi = mid;
            } else {
                lo = lineEnd(text, after.line);
            }
        } else if (before.line != npos) {
            if (before.key >= wanted) {
                best = before.line;
                hi = before.line;
            } else {
                lo = forward;
            }
        } else {
            break;
        }
    }
    return best;
}

std::string nameAt(FileText& text, std::size_t nameStart)
{
    // Real names are a few dozen characters; a line that runs on is no name.
    constexpr std::size_t longestName = 256;
    std::string name;
    for (std::size_t i = nameStart; i < text.size() && name.size() < longestName; ++i) {
        const char c = text.at(i);
        if (c == '\n' || c == '\r')
            break;
        name += c;
    }
    return name;
}

PciNames find(FileText& text, PciId id)
{
    PciNames names;
    const std::size_t vendorLine = lowerBound(text, 0, text.size(), id.vendor, vendorKey);
    if (vendorLine >= text.size() || vendorKey(headAt(text, vendorLine)) != id.vendor)
        return names;
    names.vendor = nameAt(text, vendorLine + 6);

    // The vendor's devices follow in ascending order, up to the next line at
    // the top level. Telling where that line is takes reading up to it, so a
    // plain walk up to the device costs no more than a search would.
    const std::size_t deviceLine = visitLines(text, lineEnd(text, vendorLine), text.size(),
                                              [&](std::size_t, const LineHead& head) {
                                                  const int key = deviceKey(head);
                                                  return key != notAnEntry && key >= id.device;
                                              });
    if (deviceLine != npos && deviceKey(headAt(text, deviceLine)) == id.device)
        names.device = nameAt(text, deviceLine + 7);
    return names;
}

} // namespace

std::optional<std::uint16_t> pciIdNumber(std::string_view digits)
{
    // Four digits, and no "0x" that hexNumber would take.
    if (digits.size() != 4 || digits.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    const std::optional<unsigned long> number = hexNumber(digits);
    if (!number)
        return std::nullopt;
    return static_cast<std::uint16_t>(*number);
}

std::optional<PciNames> findPciNamesInFile(const std::string& path, PciId id)
{
    const FileDescriptor file(path.c_str());
    struct stat info {};
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size <= 0)
        return std::nullopt;
    FileText text(file.get(), static_cast<std::size_t>(info.st_size));
    PciNames names = find(text, id);
    // A read that failed or a spent budget leave the answer unknown.
    if (text.failed())
        return PciNames{};
    return names;
}

std::string describePciDevice(const std::string& root, PciId id)
{
    char numeric[16];
    std::snprintf(numeric, sizeof numeric, "PCI %04x:%04x", id.vendor, id.device);

    for (const char* path :
         {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids", "/usr/share/pci.ids"}) {
        const std::optional<PciNames> found = findPciNamesInFile(root + path, id);
        if (!found)
            continue;
        const PciNames& names = *found;
        if (names.vendor.empty())
            return numeric;
        if (names.device.empty())
            return names.vendor + ' ' + numeric;
        return names.vendor + ' ' + names.device;
    }
    return numeric;
}

} // namespace Zelvan::Util::Native::Linux
