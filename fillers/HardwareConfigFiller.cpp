// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "HardwareConfigFiller.h"

#include "ParamWriter_p.h"
#include "SystemInfo.h"
#include "ValueText_p.h"

#include <QSysInfo>

namespace Zelvan::Tracking::Fillers {

HardwareConfigFiller::HardwareConfigFiller() = default;
HardwareConfigFiller::HardwareConfigFiller(const HardwareConfigFiller&) = default;
HardwareConfigFiller::HardwareConfigFiller(HardwareConfigFiller&&) noexcept = default;
HardwareConfigFiller& HardwareConfigFiller::operator=(const HardwareConfigFiller&) = default;
HardwareConfigFiller& HardwareConfigFiller::operator=(HardwareConfigFiller&&) noexcept = default;
HardwareConfigFiller::~HardwareConfigFiller() = default;

void HardwareConfigFiller::appendParams(ParamMap& params)
{
    writeParam(params, "GPU_MODEL", Util::QStringToUtf8(Util::GetGPUModel()));
    writeParam(params, "MEMORY_PHYSICAL_GB", memoryGigabytesText(Util::MemoryPhysicalMb()));
    writeParam(params, "MEMORY_VIRTUAL_GB", memoryGigabytesText(Util::MemoryVirtualMb()));
    writeParam(params, "PROCESSOR_NAME", Util::QStringToUtf8(Util::ProcessorName()));
    writeParam(params, "PROCESSOR_BITS", processorBitsOf(QSysInfo::currentCpuArchitecture()));
}

} // namespace Zelvan::Tracking::Fillers
