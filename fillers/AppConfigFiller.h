// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_APPCONFIGFILLER_H
#define ZELVAN_APPCONFIGFILLER_H

#include "IDataFiller.h"

namespace Zelvan::Tracking::Fillers {

// The application's bitness. Internal: only WorkStationFeaturesFiller uses it.
class AppConfigFiller : public IDataFiller {
public:
    AppConfigFiller();
    ~AppConfigFiller() override;

    // Writes "APP_BITS".
    void appendParams(ParamMap& params) override;
};

} // namespace Zelvan::Tracking::Fillers

#endif
