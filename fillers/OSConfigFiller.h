// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_OSCONFIGFILLER_H
#define ZELVAN_OSCONFIGFILLER_H

#include "IDataFiller.h"
#include "ZelvanTrackingExport.h"

namespace Zelvan::Tracking::Fillers {

// The operating system's bits, edition, version and name.
class ZELVANTRACKING_EXPORT OSConfigFiller : public IDataFiller {
public:
    OSConfigFiller();
    OSConfigFiller(const OSConfigFiller& other);
    OSConfigFiller(OSConfigFiller&& other) noexcept;
    OSConfigFiller& operator=(const OSConfigFiller& other);
    OSConfigFiller& operator=(OSConfigFiller&& other) noexcept;
    ~OSConfigFiller() override;

    // Writes "OS_BITS", "OS_EDITION", "OS_VERSION" and "OS_NAME", in that order.
    void appendParams(ParamMap& params) override;
};

} // namespace Zelvan::Tracking::Fillers

#endif
