#include "SystemInfo.h"

#include "NativeSystemInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace Zelvan::Util {

namespace {

// Screens exist only while a QGuiApplication does.
bool guiApplicationRuns()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QScreen* primaryScreen()
{
    return guiApplicationRuns() ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

std::string AppBits()
{
    return sizeof(void*) == 8 ? "64" : "32";
}

std::string OSBits()
{
    return Native::osBits();
}

std::string OSEdition()
{
    return Native::osEdition();
}

QString OSVersion()
{
    return QString::fromStdString(Native::osVersion());
}

std::string OSName()
{
    return Native::osName();
}

QString GetGPUModel()
{
    return QString::fromStdString(Native::gpuModel());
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
    return QString::fromStdString(Native::processorName());
}

std::uint64_t MonitorsCount()
{
    return guiApplicationRuns() ? static_cast<std::uint64_t>(QGuiApplication::screens().size()) : 0;
}

double MainMonitorWidth()
{
    const QScreen* screen = primaryScreen();
    return screen ? screen->geometry().width() * screen->devicePixelRatio() : 0.0;
}

double MainMonitorHeight()
{
    const QScreen* screen = primaryScreen();
    return screen ? screen->geometry().height() * screen->devicePixelRatio() : 0.0;
}

std::string QStringToUtf8(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace Zelvan::Util
