// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "CommandLine.h"

#include <QCoreApplication>

// Windows hands programs their command line as UTF-16: every argument is
// text. argv holds it in the ANSI code page, which loses what that page lacks.
QString invalidArgument(int, char**)
{
    return QString();
}

// Qt reads the UTF-16 command line itself.
QStringList textArguments(int, char**)
{
    return QCoreApplication::arguments();
}
