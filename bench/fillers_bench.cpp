// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// Each filler's run with the real system information back end.

#include <zelvan/HardwareConfigFiller.h>
#include <zelvan/MonitorsConfigFiller.h>
#include <zelvan/OSConfigFiller.h>
#include <zelvan/SystemInfo.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <benchmark/benchmark.h>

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
