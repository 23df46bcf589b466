#include "DrmDevices.h"

#include "SmallFile.h"
#include "Text.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Zelvan::Util::Native::Linux {

namespace {

// "cardN" is a device; "cardN-HDMI-A-1" and "renderDN" are its connectors and nodes.
std::optional<unsigned long> cardNumber(const char* name) {
    if (std::string_view(name).substr(0, 4) != "card" || name[4] == '\0')
        return std::nullopt;
    char* end = nullptr;
    const unsigned long number = std::strtoul(name + 4, &end, 10);
    if (*end != '\0' || name[4] < '0' || name[4] > '9')
        return std::nullopt;
    return number;
}

std::optional<unsigned long> hexAttribute(const std::string& path) {
    const std::optional<std::string> text = readFileStart(path, 32);
    if (!text)
        return std::nullopt;
    const std::string value(trimmed(*text));
    char* end = nullptr;
    const unsigned long number = std::strtoul(value.c_str(), &end, 16);
    if (value.empty() || *end != '\0' || number > 0xffff)
        return std::nullopt;
    return number;
}

std::optional<PciId> pciIdOf(const std::string& device) {
    const std::optional<unsigned long> vendor = hexAttribute(device + "/vendor");
    const std::optional<unsigned long> id =
        vendor ? hexAttribute(device + "/device") : std::nullopt;
    if (!id)
        return std::nullopt;
    return PciId{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*id)};
}

bool isBootDisplay(const std::string& device) {
    const std::optional<std::string> flag = readFileStart(device + "/boot_vga", 8);
    return flag && trimmed(*flag) == "1";
}

} // namespace

std::optional<PciId> bootDisplayDevice(const std::string& root) {
    const std::string drm = root + "/sys/class/drm";
    DIR* directory = ::opendir(drm.c_str());
    if (!directory)
        return std::nullopt;
    std::vector<unsigned long> cards;
    while (const dirent* entry = ::readdir(directory)) {
        if (const std::optional<unsigned long> number = cardNumber(entry->d_name))
            cards.push_back(*number);
    }
    ::closedir(directory);
    std::sort(cards.begin(), cards.end());

    const auto deviceOf = [&](unsigned long card) {
        return drm + "/card" + std::to_string(card) + "/device";
    };
    for (const unsigned long card : cards) {
        if (isBootDisplay(deviceOf(card))) {
            if (const std::optional<PciId> id = pciIdOf(deviceOf(card)))
                return id;
        }
    }
    for (const unsigned long card : cards) {
        if (const std::optional<PciId> id = pciIdOf(deviceOf(card)))
            return id;
    }
    return std::nullopt;
}

std::string gpuModel(const std::string& root) {
    const std::optional<PciId> device = bootDisplayDevice(root);
    return device ? describePciDevice(root, *device) : std::string();
}

} // namespace Zelvan::Util::Native::Linux
