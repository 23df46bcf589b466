// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_FILLERRECORD_P_H
#define ZELVAN_FILLERRECORD_P_H

#include "FillerKeyMatchingMethod.h"
#include "IDataFiller.h"

#include <QMultiMap>

#include <memory>
#include <string>

namespace Zelvan::Tracking {

// One registration: the registry's share in the filler and how its key matches.
struct FillerRecord {
    std::shared_ptr<IDataFiller> filler;
    FillerKeyMatchingMethod method;
};

// Registration key to records: among equal keys the record registered last
// comes first. QMultiMap is Qt 5's QMap used through insertMulti, and Qt 6's
// multimap with the same order.
using FillerMap = QMultiMap<std::string, FillerRecord>;

} // namespace Zelvan::Tracking

#endif
