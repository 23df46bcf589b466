// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_IDATAFILLER_H
#define ZELVAN_IDATAFILLER_H

#include "ParamMap.h"
#include "ZelvanTrackingExport.h"

namespace Zelvan::Tracking {

// Adds parameters to an event before the tracker passes it on. Fillers are
// shared through std::shared_ptr; the tracker's registry holds one share per
// registration.
class ZELVANTRACKING_EXPORT IDataFiller {
public:
    IDataFiller() = default;
    IDataFiller(const IDataFiller&) = default;
    IDataFiller& operator=(const IDataFiller&) = default;

    virtual void appendParams(ParamMap& params) = 0;
    virtual ~IDataFiller();
};

} // namespace Zelvan::Tracking

#endif
