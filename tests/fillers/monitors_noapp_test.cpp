// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "FakeSystemInfo.h"

#include <zelvan/MonitorsConfigFiller.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace Zelvan::Tracking;
using namespace Zelvan::Tracking::Fillers;

namespace {

// Without a QApplication there is no desktop to ask for dots per inch: the
// count and the size are written, the dots-per-inch keys are not.
void expectCountAndSizeOnly()
{
    FakeSystemInfo::reset();
    ParamMap params{{"MONITOR_LOGICAL_DPI", "old"}};
    MonitorsConfigFiller().appendParams(params);
    EXPECT_EQ(params, (ParamMap{{"MONITORS_COUNT", "2"},
                                {"MONITOR_WIDTH_HEIGHT", "1920x1080"},
                                {"MONITOR_LOGICAL_DPI", "old"}}));

    ParamMap all;
    WorkStationFeaturesFiller().appendParams(all);
    EXPECT_EQ(all.size(), 12u);
    EXPECT_EQ(all.count("OS_NAME"), 1u) << "the steps after the monitors still run";
}

TEST(MonitorsWithoutApplication, WritesTheCountAndTheSizeOnly)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    expectCountAndSizeOnly();
}

TEST(MonitorsWithoutApplication, AGuiApplicationWithoutWidgetsIsNotEnough)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "monitors_noapp_test";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    expectCountAndSizeOnly();
}

} // namespace
