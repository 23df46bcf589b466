// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "MonitorsConfigFiller.h"

#include "ParamWriter_p.h"
#include "ScreenChoice_p.h"
#include "SystemInfo.h"
#include "ValueText_p.h"

#include <QScreen>
#include <QString>

namespace Zelvan::Tracking::Fillers {

MonitorsConfigFiller::MonitorsConfigFiller() = default;
MonitorsConfigFiller::MonitorsConfigFiller(const MonitorsConfigFiller&) = default;
MonitorsConfigFiller::MonitorsConfigFiller(MonitorsConfigFiller&&) noexcept = default;
MonitorsConfigFiller& MonitorsConfigFiller::operator=(const MonitorsConfigFiller&) = default;
MonitorsConfigFiller& MonitorsConfigFiller::operator=(MonitorsConfigFiller&&) noexcept = default;
MonitorsConfigFiller::~MonitorsConfigFiller() = default;

void MonitorsConfigFiller::appendParams(ParamMap& params)
{
    writeParam(params, "MONITORS_COUNT", std::to_string(Util::MonitorsCount()));

    // The width is queried and substituted before the height is queried.
    const double width = Util::MainMonitorWidth();
    QString size = QStringLiteral("%1x%2").arg(width, 0, 'g', -1, QLatin1Char(' '));
    const double height = Util::MainMonitorHeight();
    size = size.arg(height, 0, 'g', -1, QLatin1Char(' '));
    writeParam(params, "MONITOR_WIDTH_HEIGHT", Util::QStringToUtf8(size));

    const QScreen* screen = primaryScreenOfDesktop();
    if (!screen)
        return;
    writeParam(params, "MONITOR_LOGICAL_DPI", dotsPerInchText(screen->logicalDotsPerInch()));
    writeParam(params, "MONITOR_PHYSICAL_DPI", dotsPerInchText(screen->physicalDotsPerInch()));
}

} // namespace Zelvan::Tracking::Fillers
