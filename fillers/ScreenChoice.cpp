// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ScreenChoice_p.h"

#include "GuiThread_p.h"

#include <QApplication>
#include <QScreen>

namespace Zelvan::Tracking::Fillers {

QScreen* screenAt(const QList<QScreen*>& screens, int index)
{
    return index >= 0 && index < screens.size() ? screens.at(index) : nullptr;
}

QScreen* primaryScreenOfDesktop()
{
    // The desktop belongs to a QApplication and its GUI thread: without one,
    // asking for it would abort the process, and off that thread it would
    // race the GUI thread.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!qobject_cast<const QApplication*>(application) || !Util::onThreadOf(*application))
        return nullptr;
    // The list is let go of at once; its screens belong to the application.
    return screenAt(QGuiApplication::screens(), primaryScreenIndex());
}

} // namespace Zelvan::Tracking::Fillers
