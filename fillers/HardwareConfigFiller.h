// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_HARDWARECONFIGFILLER_H
#define ZELVAN_HARDWARECONFIGFILLER_H

#include "IDataFiller.h"
#include "ZelvanTrackingExport.h"

namespace Zelvan::Tracking::Fillers {

// The graphics processor's model, the memory in whole gigabytes, and the
// processor's name and bitness.
class ZELVANTRACKING_EXPORT HardwareConfigFiller : public IDataFiller {
public:
    HardwareConfigFiller();
    HardwareConfigFiller(const HardwareConfigFiller& other);
    HardwareConfigFiller(HardwareConfigFiller&& other) noexcept;
    HardwareConfigFiller& operator=(const HardwareConfigFiller& other);
    HardwareConfigFiller& operator=(HardwareConfigFiller&& other) noexcept;
    ~HardwareConfigFiller() override;

    // Writes "GPU_MODEL", "MEMORY_PHYSICAL_GB", "MEMORY_VIRTUAL_GB", "PROCESSOR_NAME"
    // and "PROCESSOR_BITS", in that order.
    void appendParams(ParamMap& params) override;
};

} // namespace Zelvan::Tracking::Fillers

#endif
