// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_COMMANDLINE_H
#define ZELVAN_COMMANDLINE_H

#include <QString>
#include <QStringList>

// The program's arguments as the system hands them over: bytes that should be
// UTF-8 on Unix, UTF-16 text on Windows.

// The first argument that is no valid text, or an empty string.
QString invalidArgument(int argc, char** argv);

// The arguments as text, once QApplication has taken its own options out.
QStringList textArguments(int argc, char** argv);

#endif
