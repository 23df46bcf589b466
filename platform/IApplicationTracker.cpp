// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "IApplicationTracker.h"

namespace Zelvan::Tracking {

IApplicationTracker::~IApplicationTracker() = default;

} // namespace Zelvan::Tracking
