#ifndef ZELVAN_DRMDEVICES_H
#define ZELVAN_DRMDEVICES_H

#include "PciIds.h"

#include <optional>
#include <string>

namespace Zelvan::Util::Native::Linux {

// The PCI id of the display device under root/sys/class/drm: the card whose
// device is the boot display (boot_vga "1"), else the lowest-numbered card
// that is a PCI device. Empty without such a card.
std::optional<PciId> bootDisplayDevice(const std::string& root);

// The boot display device named through pci.ids under root; empty without one.
std::string gpuModel(const std::string& root);

} // namespace Zelvan::Util::Native::Linux

#endif
