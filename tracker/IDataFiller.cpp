// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "IDataFiller.h"

namespace Zelvan::Tracking {

IDataFiller::~IDataFiller() = default;

} // namespace Zelvan::Tracking
