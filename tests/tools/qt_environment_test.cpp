// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The tests set Qt's variables for the programs they run (QT_QPA_PLATFORM and
// the like): they must reach the program, also a Windows one under Wine.

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// CTest sets both; only QT_* variables are held back by Wine.
TEST(QtEnvironment, TheCallersQtVariablesReachTheProgram)
{
    const QByteArray expected = qgetenv("ZELVAN_EXPECTED_QT_PROBE");
    if (expected.isEmpty())
        GTEST_SKIP() << "run by CTest, which sets the variables";
    EXPECT_EQ(qgetenv("QT_ZELVAN_PROBE"), expected);
}

} // namespace
