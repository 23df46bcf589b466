// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_WORKSTATIONFEATURESFILLER_H
#define ZELVAN_WORKSTATIONFEATURESFILLER_H

#include "IDataFiller.h"
#include "ZelvanTrackingExport.h"

#include <vector>

namespace Zelvan::Tracking::Fillers {

// All fourteen machine facts at once: runs the application, hardware,
// monitors and operating system fillers, in that order, on the same map.
class ZELVANTRACKING_EXPORT WorkStationFeaturesFiller : public IDataFiller {
public:
    WorkStationFeaturesFiller();
    WorkStationFeaturesFiller(const WorkStationFeaturesFiller& other);
    WorkStationFeaturesFiller(WorkStationFeaturesFiller&& other) noexcept;
    WorkStationFeaturesFiller& operator=(const WorkStationFeaturesFiller& other);
    WorkStationFeaturesFiller& operator=(WorkStationFeaturesFiller&& other) noexcept;
    ~WorkStationFeaturesFiller() override;

    // Writes the keys of the four fillers.
    void appendParams(ParamMap& params) override;

    // One fact that the fillers write: its key, and a line of plain English
    // that says what it is, for a host's consent dialog or privacy notice.
    // The texts are stable and are not translated.
    struct FactDescription {
        const char* key;
        const char* description;
    };

    // The fourteen facts this filler writes, in the order of their keys.
    static const std::vector<FactDescription>& describedFacts();
};

} // namespace Zelvan::Tracking::Fillers

#endif
