#include "DrmDevices.h"

#include "FileDescriptor.h"
#include "SmallFile.h"
#include "Text.h"

#include <dirent.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace Zelvan::Util::Native::Linux {

namespace {

// "cardN" is a device; "cardN-HDMI-A-1" and "renderDN" are its connectors and nodes.
std::optional<unsigned long> cardNumber(const char* name)
{
    if (std::string_view(name).substr(0, 4) != "card" || name[4] == '\0')
        return std::nullopt;
    char* end = nullptr;
    const unsigned long number = std::strtoul(name + 4, &end, 10);
    if (*end != '\0' || name[4] < '0' || name[4] > '9')
        return std::nullopt;
    return number;
}

std::optional<std::uint16_t> hexId(std::string_view text)
{
    std::uint16_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, 16);
    if (text.size() != 4 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

// PCI devices say "PCI_ID=10DE:1B80" in their uevent: one read for both ids.
std::optional<PciId> pciIdOf(int drm, const std::string& device)
{
    const std::optional<std::string> uevent = readFileStartAt(drm, device + "/uevent", 4096);
    std::string_view rest = uevent ? std::string_view(*uevent) : std::string_view();
    constexpr std::string_view key = "PCI_ID=";
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.substr(0, key.size()) != key)
            continue;
        const std::string_view value = trimmed(line.substr(key.size()));
        const std::optional<std::uint16_t> vendor = hexId(value.substr(0, 4));
        const std::optional<std::uint16_t> id =
            value.size() == 9 && value[4] == ':' ? hexId(value.substr(5)) : std::nullopt;
        if (vendor && id)
            return PciId{*vendor, *id};
        return std::nullopt;
    }
    return std::nullopt;
}

bool isBootDisplay(int drm, const std::string& device)
{
    const std::optional<std::string> flag = readFileStartAt(drm, device + "/boot_vga", 8);
    return flag && trimmed(*flag) == "1";
}

} // namespace

std::optional<PciId> bootDisplayDevice(const std::string& root)
{
    // Without a display device there is no directory: one failed open.
    const FileDescriptor drm((root + "/sys/class/drm").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!drm.isOpen())
        return std::nullopt;
    const auto deviceOf = [](unsigned long card) {
        return "card" + std::to_string(card) + "/device";
    };
    // On most machines card0 is the boot display: asking it first saves
    // listing the directory, which costs more than reading two small files.
    if (isBootDisplay(drm.get(), deviceOf(0))) {
        if (const std::optional<PciId> id = pciIdOf(drm.get(), deviceOf(0)))
            return id;
    }

    DIR* directory = ::fdopendir(::dup(drm.get()));
    if (!directory)
        return std::nullopt;
    std::vector<unsigned long> cards;
    while (const dirent* entry = ::readdir(directory)) {
        if (const std::optional<unsigned long> number = cardNumber(entry->d_name))
            cards.push_back(*number);
    }
    ::closedir(directory);
    std::sort(cards.begin(), cards.end());

    for (const unsigned long card : cards) {
        if (isBootDisplay(drm.get(), deviceOf(card))) {
            if (const std::optional<PciId> id = pciIdOf(drm.get(), deviceOf(card)))
                return id;
        }
    }
    for (const unsigned long card : cards) {
        if (const std::optional<PciId> id = pciIdOf(drm.get(), deviceOf(card)))
            return id;
    }
    return std::nullopt;
}

std::string gpuModel(const std::string& root)
{
    const std::optional<PciId> device = bootDisplayDevice(root);
    return device ? describePciDevice(root, *device) : std::string();
}

} // namespace Zelvan::Util::Native::Linux
