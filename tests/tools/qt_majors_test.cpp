// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// The same facts from the Qt 5 and the Qt 6 build of zelvan-enrich, on the
// same display. Built only where the build knows the other one
// (ZELVAN_OTHER_ENRICH).

#include "EnrichProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(QJsonDocument::fromJson(ours.out).object()["params"].toObject().size(), 14);
    EXPECT_EQ(ours.out, theirs.out) << "the same text, byte for byte";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
