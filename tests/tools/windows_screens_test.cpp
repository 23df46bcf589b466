// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// zelvan-enrich as a Windows user runs it: the windows platform on a real X
// server under Wine, at the display scales a user picks (LogPixels 96, 120,
// 144 and 168: 100 % to 175 %), with and without Qt's high-DPI scaling.
// ZELVAN_SCREEN is the X server's screen, "WIDTHxHEIGHT".

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

struct Scale {
    int logPixels;
    bool highDpiScaling;
    // Qt 5 rounds the scale factor (150 % gives 2) unless told to pass it through.
    bool passThrough = false;
};

void PrintTo(const Scale& scale, std::ostream* out)
{
    *out << "LogPixels " << scale.logPixels << (scale.highDpiScaling ? " scaled" : "")
         << (scale.passThrough ? " by the exact factor" : "");
}

class WindowsScreens : public testing::TestWithParam<Scale> {};

TEST_P(WindowsScreens, ReportTheScreenInDevicePixelsAndQtsDotsPerInch)
{
    const Scale scale = GetParam();
    const QString screen = qEnvironmentVariable("ZELVAN_SCREEN");
    ASSERT_FALSE(screen.isEmpty()) << "ZELVAN_SCREEN names the X server's screen";

    // Where Windows keeps the user's display scale; Wine reads it when a
    // program starts.
    QSettings desktop(QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop"),
                      QSettings::NativeFormat);
    desktop.setValue(QStringLiteral("LogPixels"), scale.logPixels);
    desktop.sync();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"));
    if (scale.passThrough)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"),
                           QStringLiteral("PassThrough"));
    // What Qt::AA_EnableHighDpiScaling does, for a program that does not set it.
    if (scale.highDpiScaling)
        environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1"));
    else
        environment.remove(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZELVAN_ENRICH), {"-platform", "windows"});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QJsonObject params =
        QJsonDocument::fromJson(process.readAllStandardOutput()).object()["params"].toObject();

    EXPECT_EQ(params["MONITORS_COUNT"].toString(), "1");
    EXPECT_EQ(params["MONITOR_WIDTH_HEIGHT"].toString(), screen);
    // Unscaled, Qt reports the user's setting as the logical DPI; scaled, it
    // reports it divided by the scale factor that it chose.
    const double logical = params["MONITOR_LOGICAL_DPI"].toString().toDouble();
    if (scale.highDpiScaling) {
        EXPECT_GT(logical, 0.0);
        EXPECT_LE(logical, scale.logPixels);
    } else {
        EXPECT_EQ(logical, scale.logPixels);
    }
    EXPECT_GT(params["MONITOR_PHYSICAL_DPI"].toString().toDouble(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowsScreens,
                         testing::Values(Scale{96, false}, Scale{120, false}, Scale{144, false},
                                         Scale{168, false}, Scale{96, true}, Scale{120, true},
                                         Scale{144, true}, Scale{168, true}, Scale{120, true, true},
                                         Scale{144, true, true}, Scale{168, true, true}));

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // The prefix's setting goes back to 100 %.
    QSettings(QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop"), QSettings::NativeFormat)
        .setValue(QStringLiteral("LogPixels"), 96);
    return status;
}
