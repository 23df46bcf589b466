// Each filler's run with the real system information back end.

#include <zelvan/HardwareConfigFiller.h>
#include <zelvan/MonitorsConfigFiller.h>
#include <zelvan/OSConfigFiller.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <benchmark/benchmark.h>

#ifdef ZELVAN_LINUX_FIXTURES
#include "linux/DrmDevices.h"
#include "linux/PciIds.h"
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

#ifdef ZELVAN_LINUX_FIXTURES
// Naming an NVIDIA card of a fixture machine through this machine's pci.ids.
void BM_GpuNaming_NvidiaFixture(benchmark::State& state)
{
    using namespace Zelvan::Util::Native::Linux;
    const std::string fixture = std::string(ZELVAN_LINUX_FIXTURES) + "/nvidia";
    std::string name;
    for (auto _ : state) {
        const std::optional<PciId> device = bootDisplayDevice(fixture);
        name = device ? describePciDevice("", *device) : std::string();
        benchmark::DoNotOptimize(name);
    }
    state.SetLabel(name);
}
BENCHMARK(BM_GpuNaming_NvidiaFixture)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
