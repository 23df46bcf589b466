// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_DRMDEVICES_P_H
#define ZELVAN_DRMDEVICES_P_H

#include "PciIds_p.h"

#include <optional>
#include <string>

namespace Zelvan::Util::Native::Linux {

struct PciDevice {
    PciId id;
    std::string slot; // "0000:01:00.0"
};

// A display device as the kernel knows it: its PCI device when it has one,
// else what the kernel names it.
struct DisplayDevice {
    std::optional<PciDevice> pci;
    std::string kernelName; // driver and device-tree compatible: "vc4-drm (brcm,bcm2711-vc5)"
};

// The display device under root/sys/class/drm. A card's PCI device is the
// nearest PCI ancestor of its device (virtio-gpu puts a virtio device in
// between); cards behind USB or on a platform bus have none. Chosen: the PCI
// device that is the boot display (boot_vga "1"), else the lowest-numbered
// card with a PCI device; among cards without one, a PCI boot display device
// elsewhere (Hyper-V), else the lowest-numbered card with connectors, else
// the lowest-numbered card that the kernel names. Nothing without a card.
std::optional<DisplayDevice> bootDisplayDevice(const std::string& root);

// "Intel Corporation CoffeeLake-S GT2 [UHD Graphics 630]": the vendor and
// model names that udev wrote from its hardware database into its record of
// the device under root/run/udev/data; nothing without both.
std::optional<std::string> udevName(const std::string& root, const PciDevice& device);

// The boot display device's name: from udev's record of the PCI device
// (root/run/udev/data), else from pci.ids under root, else its numeric id;
// what the kernel names a card without a PCI device. Empty without a card.
std::string gpuModel(const std::string& root);

} // namespace Zelvan::Util::Native::Linux

#endif
