// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_SYSTEMINFO_H
#define ZELVAN_SYSTEMINFO_H

#include "ZelvanSystemInfoExport.h"

#include <QString>

#include <cstdint>
#include <string>

// Facts of the machine the application runs on. Every call reads the fact
// afresh; nothing is cached. Unknown texts are empty, unknown numbers 0.
// Texts are valid UTF-8 without NULs, whatever bytes the machine's files hold.
// The screen facts need a QGuiApplication and its GUI thread: on any other
// thread they are 0, as without an application.
namespace Zelvan::Util {

// "64" or "32": the pointer width of the running code.
ZELVANSYSTEMINFO_EXPORT std::string AppBits();
// "64" or "32": the operating system's own bitness, never below AppBits.
ZELVANSYSTEMINFO_EXPORT std::string OSBits();
ZELVANSYSTEMINFO_EXPORT std::string OSEdition();
ZELVANSYSTEMINFO_EXPORT QString OSVersion();
ZELVANSYSTEMINFO_EXPORT std::string OSName();
ZELVANSYSTEMINFO_EXPORT QString GetGPUModel();
// Bytes of physical memory, despite the name.
ZELVANSYSTEMINFO_EXPORT std::uint64_t MemoryPhysicalMb();
// Bytes of physical memory plus swap or page files, despite the name.
ZELVANSYSTEMINFO_EXPORT std::uint64_t MemoryVirtualMb();
ZELVANSYSTEMINFO_EXPORT QString ProcessorName();
// Screens of the running QGuiApplication; 0 without one or off its GUI thread.
ZELVANSYSTEMINFO_EXPORT std::uint64_t MonitorsCount();
// The primary screen's size in whole device pixels, exact under any scale
// factor; 0 without a QGuiApplication or off its GUI thread.
ZELVANSYSTEMINFO_EXPORT double MainMonitorWidth();
ZELVANSYSTEMINFO_EXPORT double MainMonitorHeight();
ZELVANSYSTEMINFO_EXPORT std::string QStringToUtf8(const QString& text);

} // namespace Zelvan::Util

#endif
