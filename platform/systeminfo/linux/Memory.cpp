// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "Memory_p.h"

#include "FileDescriptor_p.h"
#include "SmallFile_p.h"
#include "Text_p.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

namespace Zelvan::Util::Native::Linux {

namespace {

constexpr char memoryFolder[] = "/sys/devices/system/memory";

bool addWithoutOverflow(std::uint64_t& sum, std::uint64_t more)
{
    if (more > std::numeric_limits<std::uint64_t>::max() - sum)
        return false;
    sum += more;
    return true;
}

// Calls entry for each entry of a folder (but "." and ".."), with the folder
// open; nothing without the folder.
void forEachEntry(const std::string& path,
                  const std::function<void(int folder, const std::string& name)>& entry)
{
    const FileDescriptor folder(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!folder.isOpen())
        return;
    for (const std::string& name : entryNames(folder.get())) {
        if (name != "." && name != "..")
            entry(folder.get(), name);
    }
}

std::optional<std::string> smallText(int folder, const std::string& path)
{
    const std::optional<std::string> text = readFileStartAt(folder, path, 64, "\n");
    return text ? std::optional<std::string>(std::string(trimmed(*text))) : std::nullopt;
}

// A device tree property of big-endian 32-bit cells.
std::uint64_t cells(std::string_view bytes, std::size_t first, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t c = first; c < first + count; ++c) {
        for (std::size_t b = 0; b < 4; ++b)
            value = value << 8 | static_cast<unsigned char>(bytes[4 * c + b]);
    }
    return value;
}

// A range of addresses, its first and its last byte.
struct Range {
    std::uint64_t first;
    std::uint64_t last;
};

// The bytes that the ranges cover, each byte once where ranges overlap; 0
// where that does not fit 64 bits.
std::uint64_t coveredBytes(std::vector<Range>& ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    std::uint64_t bytes = 0;
    bool fits = true;
    for (std::size_t i = 0; i < ranges.size();) {
        Range merged = ranges[i];
        for (++i; i < ranges.size() && ranges[i].first <= merged.last; ++i)
            merged.last = std::max(merged.last, ranges[i].last);
        if (merged.last - merged.first == std::numeric_limits<std::uint64_t>::max())
            return 0;
        fits = addWithoutOverflow(bytes, merged.last - merged.first + 1) && fits;
    }
    return fits ? bytes : 0;
}

} // namespace

std::optional<std::uint64_t> memoryBlockBytes(const std::string& root)
{
    // "8000000": 128 MiB.
    const std::optional<std::string> text =
        readFileStart(root + memoryFolder + "/block_size_bytes", 32, "\n");
    const std::optional<unsigned long> bytes = text ? hexNumber(trimmed(*text)) : std::nullopt;
    constexpr std::uint64_t least = std::uint64_t{1} << 20;
    constexpr std::uint64_t most = std::uint64_t{1} << 36;
    if (!bytes || *bytes < least || *bytes > most || (*bytes & (*bytes - 1)) != 0)
        return std::nullopt;
    return *bytes;
}

bool memoryFolderHasPower(const std::string& root)
{
    struct stat power {};
    return ::stat((root + memoryFolder + "/power").c_str(), &power) == 0 && S_ISDIR(power.st_mode);
}

std::optional<std::uint64_t> memoryBlockCount(const std::string& root, bool hasPower)
{
    // One stat counts the blocks, where a listing of a few hundred entries
    // would cost tens of microseconds.
    struct stat folder {};
    if (::stat((root + memoryFolder).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return std::nullopt;
    const std::uint64_t others = 2 + (hasPower ? 1 : 0);
    if (folder.st_nlink <= others)
        return std::nullopt;
    return folder.st_nlink - others;
}

std::uint64_t firmwareRamBytes(const std::string& root)
{
    // Entries 0, 1, ...: start and end (the last byte), in hexadecimal, and
    // the type, as the kernel names the firmware's (e820's) types.
    std::vector<Range> ranges;
    forEachEntry(root + "/sys/firmware/memmap", [&](int folder, const std::string& entry) {
        const std::optional<std::string> type = smallText(folder, entry + "/type");
        if (!type || (*type != "System RAM" && *type != "Soft Reserved"))
            return;
        const std::optional<std::string> start = smallText(folder, entry + "/start");
        const std::optional<std::string> end = smallText(folder, entry + "/end");
        const std::optional<unsigned long> first = start ? hexNumber(*start) : std::nullopt;
        const std::optional<unsigned long> last = end ? hexNumber(*end) : std::nullopt;
        if (!first.has_value() || !last.has_value())
            return;
        const std::uint64_t from = first.value();
        const std::uint64_t to = last.value();
        if (to >= from)
            ranges.push_back({from, to});
    });
    return coveredBytes(ranges);
}

std::uint64_t deviceTreeRamBytes(const std::string& root)
{
    const std::string tree = root + "/proc/device-tree";
    // The root's cell counts, with the device tree's defaults where it gives none.
    const auto cellCount = [&](const char* property, std::size_t otherwise) {
        const std::optional<std::string> bytes = readFileStart(tree + "/" + property, 8);
        return bytes && bytes->size() == 4 ? static_cast<std::size_t>(cells(*bytes, 0, 1))
                                           : otherwise;
    };
    const std::size_t addressCells = cellCount("#address-cells", 2);
    const std::size_t sizeCells = cellCount("#size-cells", 1);
    if (addressCells > 2 || sizeCells == 0 || sizeCells > 2)
        return 0;
    // A reg longer than any board's is not believed, nor cut short: the
    // next rule then stands.
    constexpr std::size_t regLimit = 64 * 1024;
    std::vector<Range> ranges;
    bool believed = true;
    forEachEntry(tree, [&](int folder, const std::string& name) {
        const std::string_view node(name);
        if (node != "memory" && node.substr(0, 7) != "memory@")
            return;
        const std::string path(node);
        const std::optional<std::string> type = readFileStartAt(folder, path + "/device_type", 16);
        if (!type || std::string_view(type->c_str()) != "memory")
            return;
        const std::optional<std::string> status = readFileStartAt(folder, path + "/status", 16);
        if (status && std::string_view(status->c_str()) != "okay" &&
            std::string_view(status->c_str()) != "ok")
            return;
        // (address, size) pairs, each a few cells.
        const std::optional<std::string> reg = readFileStartAt(folder, path + "/reg", regLimit);
        const std::size_t pair = addressCells + sizeCells;
        if (!reg || reg->size() % (4 * pair) != 0)
            return;
        if (reg->size() >= regLimit)
            believed = false;
        for (std::size_t at = 0; at < reg->size() / 4; at += pair) {
            const std::uint64_t address = cells(*reg, at, addressCells);
            const std::uint64_t size = cells(*reg, at + addressCells, sizeCells);
            if (size == 0)
                continue;
            if (size - 1 > std::numeric_limits<std::uint64_t>::max() - address)
                believed = false;
            else
                ranges.push_back({address, address + (size - 1)});
        }
    });
    return believed ? coveredBytes(ranges) : 0;
}

std::optional<std::uint64_t> memoryModulesBytes(const std::string& root)
{
    // A server with 48 slots writes about 30 KiB.
    constexpr std::size_t limit = 256 * 1024;
    constexpr std::uint64_t smallest = std::uint64_t{32} << 20;
    struct Device {
        std::optional<std::uint64_t> size;
        bool absent = false;
        bool nonVolatile = false;
    };
    std::map<unsigned long, Device> devices;
    const std::string_view prefix = "E:MEMORY_DEVICE_";
    forEachLine(root + "/run/udev/data/+dmi:id", limit, 512, [&](std::string_view line) {
        if (line.substr(0, prefix.size()) != prefix)
            return;
        line.remove_prefix(prefix.size());
        const std::size_t underscore = line.find('_');
        const std::size_t equals = line.find('=');
        if (underscore == std::string_view::npos || equals == std::string_view::npos ||
            equals < underscore)
            return;
        const std::optional<unsigned long> slot = decimalNumber(line.substr(0, underscore));
        if (!slot)
            return;
        const std::string_view property = line.substr(underscore + 1, equals - underscore - 1);
        const std::string_view value = line.substr(equals + 1);
        Device& device = devices[*slot];
        if (property == "SIZE") {
            // 64 bits also where a long has 32.
            std::uint64_t bytes = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), bytes);
            if (error == std::errc() && end == value.data() + value.size() && !value.empty())
                device.size = bytes;
        } else if (property == "PRESENT") {
            device.absent = value == "0";
        } else if (property == "MEMORY_TECHNOLOGY") {
            device.nonVolatile = device.nonVolatile || value.substr(0, 6) == "NVDIMM" ||
                                 value.find("persistent") != std::string_view::npos;
        } else if (property == "TYPE") {
            // Firmware's own flash or ROM, which some boards list as a device.
            device.nonVolatile = device.nonVolatile || value == "Logical non-volatile device" ||
                                 value == "Flash" || value == "ROM" || value == "EEPROM" ||
                                 value == "FEPROM" || value == "EPROM";
        }
    });
    std::optional<std::uint64_t> sum;
    for (const auto& [slot, device] : devices) {
        if (device.absent || device.nonVolatile || !device.size || *device.size < smallest)
            continue;
        std::uint64_t total = sum.value_or(0);
        if (!addWithoutOverflow(total, *device.size))
            return std::nullopt;
        sum = total;
    }
    return sum;
}

std::uint64_t installedMemoryBytes(const MemoryLayout& layout, std::uint64_t counted)
{
    std::uint64_t installed = layout.firmwareRam ? layout.firmwareRam : layout.deviceTreeRam;
    if (!installed && layout.blockCount && layout.blockBytes &&
        *layout.blockCount <= std::numeric_limits<std::uint64_t>::max() / *layout.blockBytes)
        installed = *layout.blockCount * *layout.blockBytes;
    const std::uint64_t rule = std::max(installed, counted);
    if (layout.moduleRam && *layout.moduleRam / 2 <= rule)
        return std::max(*layout.moduleRam, rule);
    return rule;
}

} // namespace Zelvan::Util::Native::Linux
