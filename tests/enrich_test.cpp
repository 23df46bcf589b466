// zelvan-enrich as a user runs it: a separate process, its output and its
// exit status.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitStatus = -1;
    QByteArray out;
    QByteArray err;
};

Outcome run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome result;
    if (!process.waitForFinished(60000))
        return result;
    result.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

Outcome enrich(const QStringList& arguments)
{
    return run(QStringLiteral(ZELVAN_ENRICH), arguments);
}

std::vector<QJsonObject> events(const QByteArray& out)
{
    std::vector<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        objects.push_back(document.object());
    }
    return objects;
}

const QStringList fourteenKeys = {
    "APP_BITS",         "GPU_MODEL",           "MEMORY_PHYSICAL_GB",   "MEMORY_VIRTUAL_GB",
    "MONITORS_COUNT",   "MONITOR_LOGICAL_DPI", "MONITOR_PHYSICAL_DPI", "MONITOR_WIDTH_HEIGHT",
    "OS_BITS",          "OS_EDITION",          "OS_NAME",              "OS_VERSION",
    "PROCESSOR_BITS",   "PROCESSOR_NAME"};

struct BadInput {
    QStringList arguments;
    const char* message;
};

class EnrichBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(EnrichBadInput, GetsOneLineOnStderrExitStatusTwoAndNothingOnStdout)
{
    const Outcome result = enrich(GetParam().arguments);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.constData();
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
    EXPECT_TRUE(result.err.startsWith("zelvan-enrich: ")) << result.err.constData();
    EXPECT_TRUE(result.err.contains(GetParam().message)) << result.err.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnrichBadInput,
    testing::Values(BadInput{{"--frobnicate"}, "Unknown option 'frobnicate'"},
                    BadInput{{"--param", "novalue"}, "'novalue' is not KEY=VALUE"},
                    BadInput{{"--param", "=value"}, "empty key"},
                    BadInput{{"--event", ""}, "non-empty event name"},
                    BadInput{{"--event"}, "Missing value after '--event'"},
                    BadInput{{"stray"}, "unexpected argument 'stray'"}));

TEST(Enrich, TextThatIsNotUtf8IsRefused)
{
    // QProcess passes only valid text, so the shell writes the bad byte.
    const Outcome result = run(QStringLiteral("/bin/sh"),
                           {"-c", "exec \"$0\" --param \"$(printf 'key=\\377')\"", ZELVAN_ENRICH});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
    EXPECT_TRUE(result.err.contains("not valid UTF-8")) << result.err.constData();
}

TEST(Enrich, PrintsOneEnrichedJsonObjectPerEventWithSortedKeys)
{
    const Outcome result = enrich({"--event", "APP_EXIT", "--event", "E\xC3\xA9", "--param",
                               "QUERY=a=b", "--param", "\xC3\xBC=\xE2\x82\xAC"});
    ASSERT_EQ(result.exitStatus, 0) << result.err.constData();
    const std::vector<QJsonObject> objects = events(result.out);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["event"].toString(), "APP_EXIT");
    EXPECT_EQ(objects[1]["event"].toString(), QString::fromUtf8("E\xC3\xA9"));
    for (const QJsonObject& object : objects) {
        const QJsonObject params = object["params"].toObject();
        EXPECT_EQ(params.size(), 16);
        EXPECT_EQ(params["QUERY"].toString(), "a=b");
        EXPECT_EQ(params[QString::fromUtf8("\xC3\xBC")].toString(), QString::fromUtf8("\xE2\x82\xAC"));
        for (const QString& key : fourteenKeys)
            EXPECT_TRUE(params.contains(key)) << key.toStdString();
    }
    // Keys in byte order in the text itself.
    const QByteArray firstLine = result.out.left(result.out.indexOf('\n'));
    EXPECT_LT(firstLine.indexOf("\"APP_BITS\""), firstLine.indexOf("\"GPU_MODEL\""));
    EXPECT_LT(firstLine.indexOf("\"OS_VERSION\""), firstLine.indexOf("\"PROCESSOR_BITS\""));
}

TEST(Enrich, OnlyEnrichesTheEventsThatThePatternMatches)
{
    const Outcome result = enrich({"--only", "APP_*", "--event", "APP_EXIT", "--event", "OTHER"});
    ASSERT_EQ(result.exitStatus, 0) << result.err.constData();
    const std::vector<QJsonObject> objects = events(result.out);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["params"].toObject().size(), 14);
    EXPECT_TRUE(objects[1]["params"].toObject().isEmpty());
}

TEST(Enrich, TracksAppEveryStartByDefaultAndIndentsWhenAskedTo)
{
    const Outcome result = enrich({"--pretty"});
    ASSERT_EQ(result.exitStatus, 0) << result.err.constData();
    const QJsonDocument document = QJsonDocument::fromJson(result.out);
    EXPECT_EQ(document.object()["event"].toString(), "APP_EVERY_START");
    EXPECT_GT(result.out.count('\n'), 14);
}

TEST(Enrich, WithoutADisplayItSaysItUsesTheOffscreenPlatform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    const Outcome result = run(QStringLiteral(ZELVAN_ENRICH), {}, environment);
    ASSERT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(result.err.contains("using the offscreen platform")) << result.err.constData();
    EXPECT_EQ(events(result.out).size(), 1u);
}

TEST(Enrich, HelpAndVersion)
{
    const Outcome help = enrich({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.contains("--only <PATTERN>")) << help.out.constData();
    const Outcome version = enrich({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "zelvan-enrich " ZELVAN_VERSION "\n");
}

// On a real X server whose screen the test knows: ZELVAN_XVFB_SCREEN is
// "WIDTHxHEIGHT" and ZELVAN_XVFB_DPI the dots per inch it was started with.
TEST(EnrichOnXServer, ReportsTheScreenOfTheServer)
{
    const QByteArray screen = qgetenv("ZELVAN_XVFB_SCREEN");
    const QByteArray dpi = qgetenv("ZELVAN_XVFB_DPI");
    if (screen.isEmpty())
        GTEST_SKIP() << "not on the test's X server";

    const Outcome result = enrich({"-platform", "xcb"});
    ASSERT_EQ(result.exitStatus, 0) << result.err.constData();
    EXPECT_FALSE(result.err.contains("offscreen")) << result.err.constData();
    const std::vector<QJsonObject> objects = events(result.out);
    ASSERT_EQ(objects.size(), 1u);
    const QJsonObject params = objects[0]["params"].toObject();
    EXPECT_EQ(params.size(), 14);
    EXPECT_EQ(params["MONITORS_COUNT"].toString(), "1");
    EXPECT_EQ(params["MONITOR_WIDTH_HEIGHT"].toString(), QString::fromLatin1(screen));
    const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    for (const char* key : {"MONITOR_LOGICAL_DPI", "MONITOR_PHYSICAL_DPI"}) {
        const QString value = params[key].toString();
        EXPECT_TRUE(number.match(value).hasMatch()) << key << " = " << value.toStdString();
        EXPECT_NEAR(value.toDouble(), dpi.toDouble(), 1.0) << key;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
