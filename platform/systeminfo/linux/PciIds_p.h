// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_PCIIDS_P_H
#define ZELVAN_PCIIDS_P_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zelvan::Util::Native::Linux {

struct PciId {
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
};

// A vendor or device number as the kernel and pci.ids write it: exactly four
// hexadecimal digits.
std::optional<std::uint16_t> pciIdNumber(std::string_view digits);

// Names from a PCI ID database; empty when not listed.
struct PciNames {
    std::string vendor;
    std::string device;
};

// Looks a device up in a pci.ids file, read in a few small blocks and never
// whole. The database lists vendors in ascending order, so the vendor is
// found by binary search over the text, resynchronising on line starts; its
// devices, also ascending, are walked up to the one wanted. Nothing when the
// path is not a regular, non-empty file; empty names when the device is not
// listed, or when the file is not laid out as pci.ids and the search gives up
// after a bounded number of bytes.
std::optional<PciNames> findPciNamesInFile(const std::string& path, PciId id);

// "NVIDIA Corporation GP104 [GeForce GTX 1080]" from the first pci.ids under
// root (/usr/share/misc, /usr/share/hwdata, /usr/share); "PCI 10de:1b80" for
// what it does not name, or when there is none.
std::string describePciDevice(const std::string& root, PciId id);

} // namespace Zelvan::Util::Native::Linux

#endif
