// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "Memory_p.h"

#include "FileDescriptor_p.h"
#include "SmallFile_p.h"
#include "Text_p.h"

#include <sys/stat.h>

#include <limits>
#include <optional>

namespace Zelvan::Util::Native::Linux {

std::uint64_t memoryBlocksBytes(const std::string& root)
{
    // sysfs keeps a folder's link count at 2 plus its subfolders: the
    // memoryN blocks and "power". One stat counts the blocks, where a listing
    // of a few hundred entries would cost tens of microseconds.
    const FileDescriptor folder((root + "/sys/devices/system/memory").c_str(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (!folder.isOpen() || ::fstat(folder.get(), &info) != 0)
        return 0;
    struct stat power {};
    const bool hasPower =
        ::fstatat(folder.get(), "power", &power, 0) == 0 && S_ISDIR(power.st_mode);
    const std::uint64_t others = 2 + (hasPower ? 1 : 0);
    if (info.st_nlink <= others)
        return 0;
    const std::uint64_t blocks = info.st_nlink - others;

    // "8000000": 128 MiB, in hexadecimal.
    const std::optional<std::string> size =
        readFileStartAt(folder.get(), "block_size_bytes", 32, "\n");
    const std::optional<unsigned long> blockBytes = size ? hexNumber(trimmed(*size)) : std::nullopt;
    if (!blockBytes || *blockBytes == 0 ||
        blocks > std::numeric_limits<std::uint64_t>::max() / *blockBytes)
        return 0;
    return blocks * *blockBytes;
}

} // namespace Zelvan::Util::Native::Linux
