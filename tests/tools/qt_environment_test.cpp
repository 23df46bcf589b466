// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The tests set Qt's variables for the programs they run (QT_QPA_PLATFORM and
// the like): they must reach the program, also a Windows one under Wine.

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(QtEnvironment, TheCallersQtVariablesReachTheProgram)
{
    EXPECT_EQ(qgetenv("QT_ZELVAN_PROBE"), "the caller's value, with blanks");
}

} // namespace
