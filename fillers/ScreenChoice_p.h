// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_SCREENCHOICE_P_H
#define ZELVAN_SCREENCHOICE_P_H

#include <QList>

class QScreen;

namespace Zelvan::Tracking::Fillers {

// The screen at index, or null when index is not a position in screens.
QScreen* screenAt(const QList<QScreen*>& screens, int index);

// The desktop's primary screen as an index into the application's screens;
// needs a running QApplication. One source per Qt major version.
int primaryScreenIndex();

// The screen that the desktop reports as primary, or null when no
// QApplication exists, when called off its GUI thread, or when its index is
// not in the application's screen list.
QScreen* primaryScreenOfDesktop();

} // namespace Zelvan::Tracking::Fillers

#endif
