// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "IApplicationTrackerWrapper.h"

namespace Zelvan::Tracking {

IApplicationTrackerWrapper::~IApplicationTrackerWrapper() = default;

} // namespace Zelvan::Tracking
