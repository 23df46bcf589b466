#ifndef ZELVAN_MONITORSCONFIGFILLER_H
#define ZELVAN_MONITORSCONFIGFILLER_H

#include "IDataFiller.h"
#include "ZelvanTrackingExport.h"

namespace Zelvan::Tracking::Fillers {

// The number of monitors, the main monitor's size and the primary screen's
// dots per inch. Runs on the GUI thread of the host's QApplication; without
// one, it writes the count and the size alone.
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
