// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "SystemInfo.h"

#include "BuiltQt_p.h"
#include "GuiThread_p.h"
#include "MachineText_p.h"
#include "NativeSystemInfo_p.h"
#include "ScreenSize_p.h"
#include "WaylandOutput_p.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformscreen.h>

namespace Zelvan::Util {

namespace {

// Screens exist only while a QGuiApplication does, and Qt lets only its GUI
// thread use them: elsewhere there is no screen to report.
bool onGuiThreadOfApplication()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return qobject_cast<const QGuiApplication*>(application) != nullptr && onThreadOf(*application);
}

// The main monitor. Wayland has no primary output, and there Qt's primary
// screen is only the output announced first, which compositors order as they
// like: the main monitor is the one at the layout's origin, as Windows'
// primary monitor is by definition and as compositors place the first
// configured output; else Qt's first screen. The origin is the same in Qt's
// scaled geometry and the platform's, so the public one is asked.
const QScreen* mainScreen()
{
    if (!onGuiThreadOfApplication())
        return nullptr;
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return QGuiApplication::primaryScreen();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        if (screen->geometry().topLeft() == QPoint(0, 0))
            return screen;
    }
    return screens.isEmpty() ? nullptr : screens.first();
}

// The main monitor's size in device pixels. QScreen's own geometry is in
// scaled pixels that Qt has rounded, so scaling it back up is not exact
// (1366x768 at 1.5 would give 1366.5); the platform screen's is not scaled,
// and on Wayland the output's mode is exact also at fractional scales. Both
// are read only where the running Qt is the one built against, and the mode
// only where it fits the screen; elsewhere Qt's public figures stand.
QSize mainScreenSize()
{
    const QScreen* screen = mainScreen();
    if (!screen)
        return QSize(0, 0);
    if (!isBuiltQtRunning())
        return deviceSize(screen->geometry().size(), screen->devicePixelRatio());
    const QPlatformScreen* platformScreen = screen->handle();
    if (!platformScreen)
        return QSize(0, 0);
    const QSize logical = platformScreen->geometry().size();
    const qreal ratio = platformScreen->devicePixelRatio();
    const std::optional<QSize> mode = waylandOutputSize(*platformScreen);
    if (mode && isPlausibleMode(*mode, logical, ratio))
        return *mode;
    return deviceSize(logical, ratio);
}

} // namespace

std::string AppBits()
{
    return sizeof(void*) == 8 ? "64" : "32";
}

std::string OSBits()
{
    // A 64-bit process runs only on a 64-bit system, whatever the system says
    // of itself (Linux under setarch i686 reports i686): no need to ask it.
    std::string bits = AppBits();
    return bits == "64" ? bits : Native::osBits();
}

std::string OSEdition()
{
    return machineUtf8(Native::osEdition());
}

QString OSVersion()
{
    return machineText(Native::osVersion());
}

std::string OSName()
{
    return machineUtf8(Native::osName());
}

QString GetGPUModel()
{
    return machineText(Native::gpuModel());
}

std::uint64_t MemoryPhysicalMb()
{
    return Native::physicalMemoryBytes();
}

std::uint64_t MemoryVirtualMb()
{
    return Native::virtualMemoryBytes();
}

QString ProcessorName()
{
    return machineText(Native::processorName());
}

std::uint64_t MonitorsCount()
{
    return onGuiThreadOfApplication()
               ? static_cast<std::uint64_t>(QGuiApplication::screens().size())
               : 0;
}

double MainMonitorWidth()
{
    return mainScreenSize().width();
}

double MainMonitorHeight()
{
    return mainScreenSize().height();
}

std::string QStringToUtf8(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace Zelvan::Util
