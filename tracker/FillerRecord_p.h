// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_FILLERRECORD_P_H
#define ZELVAN_FILLERRECORD_P_H

#include "FillerKeyMatchingMethod.h"
#include "IDataFiller.h"
#include "WildcardPattern_p.h"

#include <QMultiMap>

#include <memory>
#include <string>

namespace Zelvan::Tracking {

// One registration: the registry's share in the filler, how its key matches,
// and for a Wildcard key the pattern, read once when it was registered.
struct FillerRecord {
    std::shared_ptr<IDataFiller> filler;
    FillerKeyMatchingMethod method;
    std::shared_ptr<const WildcardPattern> pattern;
};

// Registration key to records: among equal keys the record registered last
// comes first. QMultiMap is Qt 5's QMap used through insertMulti, and Qt 6's
// multimap with the same order.
using FillerMap = QMultiMap<std::string, FillerRecord>;

} // namespace Zelvan::Tracking

#endif
