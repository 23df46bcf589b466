// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ScreenChoice_p.h"

#include <QApplication>
#include <QDesktopWidget>

namespace Zelvan::Tracking::Fillers {

int primaryScreenIndex()
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QApplication::desktop()->primaryScreen();
    QT_WARNING_POP
}

} // namespace Zelvan::Tracking::Fillers
