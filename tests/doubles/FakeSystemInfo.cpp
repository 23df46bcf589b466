// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "FakeSystemInfo.h"

#include <zelvan/SystemInfo.h>

#include <stdexcept>

namespace FakeSystemInfo {

State& state()
{
    static State instance;
    return instance;
}

void reset()
{
    state() = State();
}

} // namespace FakeSystemInfo

namespace {

template <typename T>
T answer(const char* function, const T& value)
{
    FakeSystemInfo::State& state = FakeSystemInfo::state();
    state.calls.emplace_back(function);
    if (state.failingFunction == function)
        throw std::runtime_error(std::string(function) + " failed");
    return value;
}

const FakeSystemInfo::Values& values()
{
    return FakeSystemInfo::state().values;
}

} // namespace

namespace Zelvan::Util {

std::string AppBits()
{
    return answer("AppBits", values().appBits);
}

std::string OSBits()
{
    return answer("OSBits", values().osBits);
}

std::string OSEdition()
{
    return answer("OSEdition", values().osEdition);
}

QString OSVersion()
{
    return answer("OSVersion", values().osVersion);
}

std::string OSName()
{
    return answer("OSName", values().osName);
}

QString GetGPUModel()
{
    return answer("GetGPUModel", values().gpuModel);
}

std::uint64_t MemoryPhysicalMb()
{
    return answer("MemoryPhysicalMb", values().memoryPhysical);
}

std::uint64_t MemoryVirtualMb()
{
    return answer("MemoryVirtualMb", values().memoryVirtual);
}

QString ProcessorName()
{
    return answer("ProcessorName", values().processorName);
}

std::uint64_t MonitorsCount()
{
    return answer("MonitorsCount", values().monitorsCount);
}

double MainMonitorWidth()
{
    return answer("MainMonitorWidth", values().mainMonitorWidth);
}

double MainMonitorHeight()
{
    return answer("MainMonitorHeight", values().mainMonitorHeight);
}

std::string QStringToUtf8(const QString& text)
{
    const QByteArray utf8 = answer("QStringToUtf8", text).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace Zelvan::Util
