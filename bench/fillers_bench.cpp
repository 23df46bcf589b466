// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// Each filler's run with the real system information back end.

#include <zelvan/HardwareConfigFiller.h>
#include <zelvan/MonitorsConfigFiller.h>
#include <zelvan/OSConfigFiller.h>
#include <zelvan/SystemInfo.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include "NativeSystemInfo_p.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <qpa/qplatformscreen.h>

#include <benchmark/benchmark.h>

#include <cmath>

#ifdef ZELVAN_LINUX_FIXTURES
#include "linux/DrmDevices_p.h"
#include "linux/Memory_p.h"
#include "linux/PciIds_p.h"

#include <sys/sysinfo.h>

#include <filesystem>
#include <fstream>
#endif

using namespace Zelvan::Tracking;

namespace {

// The least work the fourteen facts need: the same reads of the machine and
// the same questions to Qt, each answer written straight into the map, with
// none of the library's layers (no text checks, no thread checks, no filler
// objects). The composite's cost is measured against it in the same run.
void BM_Floor_FourteenFacts(benchmark::State& state)
{
    namespace Native = Zelvan::Util::Native;
    const auto gigabytes = [](std::uint64_t bytes) {
        return std::to_string(std::llround(static_cast<double>(bytes) / (1 << 30)));
    };
    for (auto _ : state) {
        ParamMap params;
        params["APP_BITS"] = sizeof(void*) == 8 ? "64" : "32";
        params["GPU_MODEL"] = Native::gpuModel();
        params["MEMORY_PHYSICAL_GB"] = gigabytes(Native::physicalMemoryBytes());
        params["MEMORY_VIRTUAL_GB"] = gigabytes(Native::virtualMemoryBytes());
        params["PROCESSOR_NAME"] = Native::processorName();
        params["PROCESSOR_BITS"] =
            QSysInfo::currentCpuArchitecture().contains(QLatin1String("64")) ? "64" : "32";
        params["MONITORS_COUNT"] = std::to_string(QGuiApplication::screens().size());
        const QScreen* screen = QGuiApplication::primaryScreen();
        // The size's text as the facts' format wants it: Qt's 'g' style.
        const QSize size = screen->handle()->geometry().size();
        params["MONITOR_WIDTH_HEIGHT"] = QStringLiteral("%1x%2")
                                             .arg(double(size.width()), 0, 'g', -1)
                                             .arg(double(size.height()), 0, 'g', -1)
                                             .toStdString();
        params["MONITOR_LOGICAL_DPI"] =
            QString::number(screen->logicalDotsPerInch(), 'g', 6).toStdString();
        params["MONITOR_PHYSICAL_DPI"] =
            QString::number(screen->physicalDotsPerInch(), 'g', 6).toStdString();
        params["OS_BITS"] = Native::osBits();
        params["OS_EDITION"] = Native::osEdition();
        params["OS_VERSION"] = Native::osVersion();
        params["OS_NAME"] = Native::osName();
        benchmark::DoNotOptimize(params);
    }
}
BENCHMARK(BM_Floor_FourteenFacts)->Unit(benchmark::kMicrosecond);

template <typename Filler>
void BM_Filler(benchmark::State& state)
{
    for (auto _ : state) {
        ParamMap params;
        Filler().appendParams(params);
        benchmark::DoNotOptimize(params);
    }
}
BENCHMARK_TEMPLATE(BM_Filler, Fillers::OSConfigFiller)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Filler, Fillers::HardwareConfigFiller)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Filler, Fillers::MonitorsConfigFiller)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Filler, Fillers::WorkStationFeaturesFiller)->Unit(benchmark::kMicrosecond);

// The primary screen's size on the platform of the run: offscreen unless
// QT_QPA_PLATFORM says otherwise (wayland under a compositor, where the size
// is the output's mode).
void BM_MainMonitorSize(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zelvan::Util::MainMonitorWidth());
        benchmark::DoNotOptimize(Zelvan::Util::MainMonitorHeight());
    }
}
BENCHMARK(BM_MainMonitorSize);

// The memory facts: the memory installed, and that plus swap or page files.
void BM_MemoryPhysical(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Zelvan::Util::MemoryPhysicalMb());
}
BENCHMARK(BM_MemoryPhysical);

void BM_MemoryVirtual(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Zelvan::Util::MemoryVirtualMb());
}
BENCHMARK(BM_MemoryVirtual);

#ifdef ZELVAN_LINUX_FIXTURES
using namespace Zelvan::Util::Native::Linux;

const std::string fixtures = ZELVAN_LINUX_FIXTURES;

// Finding the display device in a fixture machine's device tree.
void BM_DisplayDevice(benchmark::State& state, const std::string& machine)
{
    const std::string root = fixtures + "/" + machine;
    for (auto _ : state)
        benchmark::DoNotOptimize(bootDisplayDevice(root));
}
BENCHMARK_CAPTURE(BM_DisplayDevice, card0_PCI, std::string("nvidia"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplayDevice, card1_behind_virtio, std::string("virtio-gpu"))
    ->Unit(benchmark::kMicrosecond);

// The memory blocks of this machine (one stat of the folder counts them),
// beside the sysinfo call that counts the RAM left to the kernel.
void BM_MemoryBlocks(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(memoryBlocksBytes(""));
}
BENCHMARK(BM_MemoryBlocks);

void BM_SysinfoRam(benchmark::State& state)
{
    for (auto _ : state) {
        struct sysinfo info {};
        benchmark::DoNotOptimize(::sysinfo(&info));
        benchmark::DoNotOptimize(info.totalram);
    }
}
BENCHMARK(BM_SysinfoRam);

// Naming a fixture machine's card: through udev's record (one small read),
// and through this machine's own pci.ids for the big vendors.
void BM_GpuName_Udev(benchmark::State& state)
{
    const std::string root = fixtures + "/udev";
    const PciDevice device{{0x8086, 0x3e92}, "0000:00:02.0"};
    std::optional<std::string> name;
    for (auto _ : state) {
        name = udevName(root, device);
        benchmark::DoNotOptimize(name);
    }
    state.SetLabel(name.value_or(""));
}
BENCHMARK(BM_GpuName_Udev)->Unit(benchmark::kMicrosecond);

void BM_GpuName_PciIds(benchmark::State& state, PciId id)
{
    std::string name;
    for (auto _ : state) {
        name = describePciDevice("", id);
        benchmark::DoNotOptimize(name);
    }
    state.SetLabel(name);
}
BENCHMARK_CAPTURE(BM_GpuName_PciIds, NVIDIA, PciId{0x10de, 0x1b80})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GpuName_PciIds, AMD, PciId{0x1002, 0x67df})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GpuName_PciIds, Intel, PciId{0x8086, 0x3e92})->Unit(benchmark::kMicrosecond);

// The composite on a machine with a card: this machine's facts plus naming
// the "udev" fixture machine's card, which the composite here does not see.
void BM_WorkStationFeaturesWithGpu(benchmark::State& state)
{
    const std::string root = fixtures + "/udev";
    for (auto _ : state) {
        ParamMap params;
        Fillers::WorkStationFeaturesFiller().appendParams(params);
        params["GPU_MODEL"] = gpuModel(root);
        benchmark::DoNotOptimize(params);
    }
}
BENCHMARK(BM_WorkStationFeaturesWithGpu)->Unit(benchmark::kMicrosecond);

// A pci.ids that is no database: one 4 MB comment line before the real text.
void BM_GpuName_HostilePciIds(benchmark::State& state)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "zelvan-bench";
    std::filesystem::create_directories(root / "usr/share/misc");
    {
        std::ofstream out(root / "usr/share/misc/pci.ids", std::ios::binary);
        std::ifstream real("/usr/share/misc/pci.ids", std::ios::binary);
        out << "# " << std::string(4 << 20, 'x') << '\n' << real.rdbuf();
    }
    std::string name;
    for (auto _ : state) {
        name = describePciDevice(root.string(), {0x10de, 0x1b80});
        benchmark::DoNotOptimize(name);
    }
    state.SetLabel(name);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_GpuName_HostilePciIds)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
