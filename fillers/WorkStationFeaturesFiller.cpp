// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WorkStationFeaturesFiller.h"

#include "AppConfigFiller.h"
#include "HardwareConfigFiller.h"
#include "MonitorsConfigFiller.h"
#include "OSConfigFiller.h"

#include <QtGlobal>

namespace Zelvan::Tracking::Fillers {

WorkStationFeaturesFiller::WorkStationFeaturesFiller() = default;
WorkStationFeaturesFiller::WorkStationFeaturesFiller(const WorkStationFeaturesFiller&) = default;
WorkStationFeaturesFiller::WorkStationFeaturesFiller(WorkStationFeaturesFiller&&) noexcept =
    default;
WorkStationFeaturesFiller&
WorkStationFeaturesFiller::operator=(const WorkStationFeaturesFiller&) = default;
WorkStationFeaturesFiller&
WorkStationFeaturesFiller::operator=(WorkStationFeaturesFiller&&) noexcept = default;
WorkStationFeaturesFiller::~WorkStationFeaturesFiller() = default;

void WorkStationFeaturesFiller::appendParams(ParamMap& params)
{
    // Fresh fillers each run: nothing is kept from one run to the next.
    AppConfigFiller().appendParams(params);
    HardwareConfigFiller().appendParams(params);
    MonitorsConfigFiller().appendParams(params);
    OSConfigFiller().appendParams(params);
}

const std::vector<WorkStationFeaturesFiller::FactDescription>&
WorkStationFeaturesFiller::describedFacts()
{
    // The descriptions are marked for Qt Linguist: the consent panel shows
    // them translated; the texts here stay as they are.
    static const std::vector<FactDescription> facts = {
        {"APP_BITS", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts",
                                       "Whether the application is a 32-bit or a 64-bit program.")},
        {"GPU_MODEL",
         QT_TRANSLATE_NOOP(
             "Zelvan::Tracking::Facts",
             "The name of the main graphics adapter, as the operating system names it.")},
        {"MEMORY_PHYSICAL_GB",
         QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts",
                           "The memory (RAM) installed in the computer, in whole gigabytes.")},
        {"MEMORY_VIRTUAL_GB",
         QT_TRANSLATE_NOOP(
             "Zelvan::Tracking::Facts",
             "The memory that programs can use, installed memory and page or swap files together, "
             "in whole gigabytes.")},
        {"MONITORS_COUNT",
         QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts",
                           "How many monitors the computer shows the application on.")},
        {"MONITOR_LOGICAL_DPI", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts",
                                                  "The main monitor's logical dots per inch, which "
                                                  "follow the display's scaling settings.")},
        {"MONITOR_PHYSICAL_DPI",
         QT_TRANSLATE_NOOP(
             "Zelvan::Tracking::Facts",
             "The main monitor's physical dots per inch, from the size that the monitor reports.")},
        {"MONITOR_WIDTH_HEIGHT",
         QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts",
                           "The main monitor's resolution in pixels, such as 1920x1080.")},
        {"OS_BITS", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts",
                                      "Whether the operating system is a 32-bit or a 64-bit one.")},
        {"OS_EDITION",
         QT_TRANSLATE_NOOP(
             "Zelvan::Tracking::Facts",
             "The operating system's edition, such as Professional or Workstation Edition.")},
        {"OS_NAME",
         QT_TRANSLATE_NOOP(
             "Zelvan::Tracking::Facts",
             "The operating system's name, such as Windows 11 or Debian GNU/Linux 12 (bookworm).")},
        {"OS_VERSION",
         QT_TRANSLATE_NOOP(
             "Zelvan::Tracking::Facts",
             "The operating system's version number, such as 10.0.22631.4317 or 12.")},
        {"PROCESSOR_BITS", QT_TRANSLATE_NOOP("Zelvan::Tracking::Facts",
                                             "Whether the processor runs 32-bit or 64-bit code.")},
        {"PROCESSOR_NAME",
         QT_TRANSLATE_NOOP(
             "Zelvan::Tracking::Facts",
             "The processor's model name, such as AMD Ryzen 7 5800X 8-Core Processor.")},
    };
    return facts;
}

} // namespace Zelvan::Tracking::Fillers
