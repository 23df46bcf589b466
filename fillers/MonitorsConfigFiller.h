// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_MONITORSCONFIGFILLER_H
#define ZELVAN_MONITORSCONFIGFILLER_H

#include "IDataFiller.h"
#include "ZelvanTrackingExport.h"

namespace Zelvan::Tracking::Fillers {

// The number of monitors, the main monitor's size in device pixels and the
// primary screen's dots per inch, read from Qt's screens. Qt allows that on
// the GUI thread of the host's QApplication only: without one, or on any
// other thread, it writes "MONITORS_COUNT" "0" and "MONITOR_WIDTH_HEIGHT"
// "0x0" and leaves the dots-per-inch keys out.
class ZELVANTRACKING_EXPORT MonitorsConfigFiller : public IDataFiller {
public:
    MonitorsConfigFiller();
    MonitorsConfigFiller(const MonitorsConfigFiller& other);
    MonitorsConfigFiller(MonitorsConfigFiller&& other) noexcept;
    MonitorsConfigFiller& operator=(const MonitorsConfigFiller& other);
    MonitorsConfigFiller& operator=(MonitorsConfigFiller&& other) noexcept;
    ~MonitorsConfigFiller() override;

    // Writes "MONITORS_COUNT", "MONITOR_WIDTH_HEIGHT", "MONITOR_LOGICAL_DPI" and
    // "MONITOR_PHYSICAL_DPI", in that order.
    void appendParams(ParamMap& params) override;
};

} // namespace Zelvan::Tracking::Fillers

#endif
