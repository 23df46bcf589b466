// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_FILLERRECORD_H
#define ZELVAN_FILLERRECORD_H

#include "FillerKeyMatchingMethod.h"
#include "IDataFiller.h"

#include <QMap>

#include <memory>
#include <string>

namespace Zelvan::Tracking {

// One registration: the registry's share in the filler and how its key matches.
struct FillerRecord {
    std::shared_ptr<IDataFiller> filler;
    FillerKeyMatchingMethod method;
};

// Registration key to records, used as a multimap: among equal keys the record
// registered last comes first.
using FillerMap = QMap<std::string, FillerRecord>;

} // namespace Zelvan::Tracking

#endif
