// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_ILOGGERFACTORY_H
#define ZELVAN_ILOGGERFACTORY_H

#include "ZelvanPlatformExport.h"

namespace Zelvan::App {

// The host's logging, handed to the source tracker on Initialize. The tracking
// library only passes it on; what a factory makes is between host and source.
class ZELVANPLATFORM_EXPORT ILoggerFactory {
public:
    ILoggerFactory() = default;
    virtual ~ILoggerFactory() = 0;
};

} // namespace Zelvan::App

#endif
