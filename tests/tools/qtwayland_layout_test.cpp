// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// zelvan-enrich on a QtWayland of the same version laid out otherwise (one
// member more before the screen's geometry), put in place of the system's in
// a mount namespace of the test's own: the private layout is then not read,
// and the size is still the output's in device pixels.

#include "EnrichProcess.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char* name;
    int scale;
    const char* size;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class OtherQtWaylandLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(OtherQtWaylandLayout, TheSizeIsStillTheOutputsMode)
{
    // The build makes the library, or says why it could not.
    QFile path(QStringLiteral(ZELVAN_OTHER_QTWAYLAND_PATH));
    if (!path.open(QIODevice::ReadOnly))
        GTEST_SKIP()
            << "no QtWayland of another layout: the build's other_qtwayland target makes it";
    const QString library = QString::fromLocal8Bit(path.readAll()).trimmed();
    if (library.startsWith(QLatin1String("unavailable: ")))
        GTEST_SKIP() << "no QtWayland of another layout here: " << library.mid(13).toStdString();
    ASSERT_TRUE(QFile::exists(library)) << library.toStdString();
    if (run(QStringLiteral("unshare"), {"--mount", "true"}).exitStatus != 0)
        GTEST_SKIP() << "no mount namespace may be made here";
    const WaylandCompositor compositor = WaylandCompositor::weston({2560, 1440}, GetParam().scale);
    if (compositor.socket().isEmpty())
        GTEST_SKIP() << "weston did not start here";

    const QString script =
        QStringLiteral("mount --bind \"$1\" \"$2\" && exec \"$0\" -platform wayland");
    const Outcome result = run(QStringLiteral("unshare"),
                               {"--mount", "sh", "-c", script, QStringLiteral(ZELVAN_ENRICH),
                                library, QStringLiteral(ZELVAN_QTWAYLAND_CLIENT)},
                               compositor.clientEnvironment());
    const QJsonObject params = paramsOfOneEvent(result);
    EXPECT_EQ(params["MONITOR_WIDTH_HEIGHT"].toString(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Weston, OtherQtWaylandLayout,
                         testing::Values(LayoutCase{"scale_2", 2, "5120x2880"},
                                         LayoutCase{"scale_1", 1, "2560x1440"}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
