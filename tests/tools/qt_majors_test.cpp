// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The same facts from the Qt 5 and the Qt 6 build of zelvan-enrich, on the
// same display. Built only where the build knows the other one
// (ZELVAN_OTHER_ENRICH).

#include "EnrichProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonObject paramsOf(const Outcome& result)
{
    return QJsonDocument::fromJson(result.out).object()["params"].toObject();
}

TEST(QtMajors, GiveTheSameFactsOnTheSameDisplay)
{
    const QString other = QStringLiteral(ZELVAN_OTHER_ENRICH);
    ASSERT_TRUE(QFileInfo::exists(other)) << other.toStdString();
    const XServer server(QStringLiteral("1920x1080"), 96);
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    const QStringList arguments{"-platform", "xcb", "--pretty", "--event", "APP_EXIT"};
    const Outcome ours = run(QStringLiteral(ZELVAN_ENRICH), arguments, environment);
    const Outcome theirs = run(other, arguments, environment);
    ASSERT_EQ(ours.exitStatus, 0) << ours.err.constData();
    ASSERT_EQ(theirs.exitStatus, 0) << theirs.err.constData();
    EXPECT_EQ(paramsOf(ours).size(), 14);
    EXPECT_EQ(ours.out, theirs.out) << "the same text, byte for byte";
}

// Where the desktop sets Xft.dpi, Qt 6 scales the screen by Xft.dpi / 96 and
// divides both dots-per-inch values by that factor, while Qt 5 reports them
// unscaled: the two keys are each Qt's own, every other key is the same.
TEST(QtMajors, DifferOnlyInQtsOwnDpiWhereXftDpiIsSet)
{
    const QString other = QStringLiteral(ZELVAN_OTHER_ENRICH);
    ASSERT_TRUE(QFileInfo::exists(other)) << other.toStdString();
    const XServer server(QStringLiteral("1920x1080"), 96);
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    ASSERT_TRUE(server.setResources("Xft.dpi: 144\n")) << "xrdb did not set Xft.dpi";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    const QStringList arguments{"-platform", "xcb", "--event", "APP_EXIT"};
    QJsonObject ours = paramsOf(run(QStringLiteral(ZELVAN_ENRICH), arguments, environment));
    QJsonObject theirs = paramsOf(run(other, arguments, environment));

    // This build's Qt major, and the other's.
    const bool qt6 = QT_VERSION_MAJOR >= 6;
    const QJsonObject& qt5Params = qt6 ? theirs : ours;
    const QJsonObject& qt6Params = qt6 ? ours : theirs;
    EXPECT_EQ(qt5Params["MONITOR_LOGICAL_DPI"].toString(), "144");
    EXPECT_NEAR(qt5Params["MONITOR_PHYSICAL_DPI"].toString().toDouble(), 96, 0.5);
    EXPECT_EQ(qt6Params["MONITOR_LOGICAL_DPI"].toString(), "96");
    EXPECT_NEAR(qt6Params["MONITOR_PHYSICAL_DPI"].toString().toDouble(), 64, 0.5);

    for (const char* key : {"MONITOR_LOGICAL_DPI", "MONITOR_PHYSICAL_DPI"}) {
        ours.remove(QLatin1String(key));
        theirs.remove(QLatin1String(key));
    }
    EXPECT_EQ(ours.size(), 12);
    EXPECT_EQ(ours, theirs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
