// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_BUILTQT_P_H
#define ZELVAN_BUILTQT_P_H

#include <QtGlobal>

#include <cstring>

namespace Zelvan::Util {

// Whether the Qt that runs is the Qt this library was built against. Qt's
// private classes keep their layout only within one release: another
// distribution's Qt, a self-built one or an application's bundle may lay
// them out otherwise, and then only public API is used.
inline bool isBuiltQtRunning()
{
    return std::strcmp(qVersion(), QT_VERSION_STR) == 0;
}

} // namespace Zelvan::Util

#endif
