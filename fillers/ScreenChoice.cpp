// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ScreenChoice.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QScreen>
#include <QThread>

namespace Zelvan::Tracking::Fillers {

QScreen* screenAt(const QList<QScreen*>& screens, int index)
{
    return index >= 0 && index < screens.size() ? screens.at(index) : nullptr;
}

QScreen* primaryScreenOfDesktop()
{
    // Without a QApplication, QApplication::desktop() would build a widget
    // and abort the process; off the GUI thread it would race the GUI thread
    // for the desktop widget.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!qobject_cast<const QApplication*>(application) ||
        QThread::currentThread() != application->thread())
        return nullptr;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const int index = QApplication::desktop()->primaryScreen();
    QT_WARNING_POP
    // The list is let go of at once; its screens belong to the application.
    return screenAt(QGuiApplication::screens(), index);
}

} // namespace Zelvan::Tracking::Fillers
