// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ILoggerFactory.h"

namespace Zelvan::App {

ILoggerFactory::~ILoggerFactory() = default;

} // namespace Zelvan::App
