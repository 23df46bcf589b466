// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_MACHINETEXT_P_H
#define ZELVAN_MACHINETEXT_P_H

#include <QString>

#include <string>

namespace Zelvan::Util {

// The longest text that a machine fact becomes, in UTF-16 code units: far
// beyond any real name, and the same for every source (registry, os-release,
// cpuinfo, udev, pci.ids).
constexpr int machineTextLimit = 256;

// Machine files and the registry may hold any bytes; values are UTF-8 texts
// of at most machineTextLimit characters, with no control character but tab,
// no bidirectional control and no line or paragraph separator.
// Invalid bytes become U+FFFD; a cut never splits a surrogate pair.
QString machineText(const std::string& bytes);
// The same text in UTF-8.
std::string machineUtf8(const std::string& bytes);

} // namespace Zelvan::Util

#endif
