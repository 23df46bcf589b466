// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ScreenChoice_p.h"

#include <QGuiApplication>
#include <QScreen>

namespace Zelvan::Tracking::Fillers {

// Qt 6 has no QDesktopWidget: the application names its primary screen itself.
int primaryScreenIndex()
{
    return static_cast<int>(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}

} // namespace Zelvan::Tracking::Fillers
