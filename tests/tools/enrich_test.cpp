// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// zelvan-enrich as a user runs it: a separate process, its output and its
// exit status.

#include "EnrichProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Outcome enrich(const QStringList& arguments)
{
    return run(QStringLiteral(ZELVAN_ENRICH), arguments);
}

const QStringList fourteenKeys = {"APP_BITS",
                                  "GPU_MODEL",
                                  "MEMORY_PHYSICAL_GB",
                                  "MEMORY_VIRTUAL_GB",
                                  "MONITORS_COUNT",
                                  "MONITOR_LOGICAL_DPI",
                                  "MONITOR_PHYSICAL_DPI",
                                  "MONITOR_WIDTH_HEIGHT",
                                  "OS_BITS",
                                  "OS_EDITION",
                                  "OS_NAME",
                                  "OS_VERSION",
                                  "PROCESSOR_BITS",
                                  "PROCESSOR_NAME"};

struct BadInput {
    QStringList arguments;
    const char* message;
};

// The case's name in test reports: brackets are written as escapes, since CMake
// reads a bracket in a list of test names as the start of a quoted run.
void PrintTo(const BadInput& input, std::ostream* out)
{
    std::string line = "zelvan-enrich " + input.arguments.join(' ').toStdString();
    for (const char c : line) {
        if (c == '[')
            *out << "\\x5b";
        else if (c == ']')
            *out << "\\x5d";
        else
            *out << c;
    }
}

class EnrichBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(EnrichBadInput, GetsOneLineOnStderrExitStatusTwoAndNothingOnStdout)
{
    const Outcome result = enrich(GetParam().arguments);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.constData();
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
    EXPECT_TRUE(result.err.startsWith("zelvan-enrich: ")) << result.err.constData();
    EXPECT_TRUE(result.err.contains(GetParam().message)) << result.err.constData();
    for (const char byte : result.err.chopped(result.err.endsWith('\n') ? 1 : 0))
        EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f)
            << "control byte " << int(byte) << " on stderr";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnrichBadInput,
    testing::Values(BadInput{{"--frobnicate"}, "Unknown option 'frobnicate'"},
                    BadInput{{"--param", "novalue"}, "'novalue' is not KEY=VALUE"},
                    BadInput{{"--param", "=value"}, "empty key"},
                    BadInput{{"--event", ""}, "non-empty event name"},
                    BadInput{{"--event"}, "Missing value after '--event'"},
                    BadInput{{"stray"}, "unexpected argument 'stray'"},
                    BadInput{{"-platform", "nosuch"}, "cannot start the Qt platform 'nosuch'"},
                    BadInput{{"--only", ""}, "--only needs a non-empty pattern"},
                    BadInput{{"--only", "APP_[A-Z"}, "is not a valid wildcard pattern"},
                    BadInput{{"--only", "a]"}, "is not a valid wildcard pattern"},
                    BadInput{{"--consent", "/nonexistent/consent.ini"}, "is not a settings file"},
                    BadInput{{"--consent", "/"}, "is not a settings file"},
                    // Quoted arguments keep the message on one line and send
                    // the terminal no control byte.
                    BadInput{{"--frob\nnicate\x1b[31m"}, "Unknown option 'frob\\nnicate\\x1b[31m'"},
                    BadInput{{"--param", "a\tb\r"}, "'a\\tb\\r' is not KEY=VALUE"},
                    BadInput{{"stray\x7f"}, "unexpected argument 'stray\\x7f'"},
                    // --describe checks the rest of the line as every mode does.
                    BadInput{{"--describe", "--frobnicate"}, "Unknown option 'frobnicate'"},
                    BadInput{{"--describe", "--only", "a]"}, "is not a valid wildcard pattern"},
                    BadInput{{"--describe", "--param", "novalue"}, "is not KEY=VALUE"},
                    BadInput{{"--describe", "stray"}, "unexpected argument 'stray'"}));

TEST(Enrich, TextThatIsNotUtf8IsRefused)
{
    if (!onLinux())
        GTEST_SKIP() << "Windows hands programs their arguments as UTF-16";
    // QProcess passes only valid text, so the shell writes the bad byte.
    const Outcome result =
        run(QStringLiteral("/bin/sh"),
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
        EXPECT_EQ(params[QString::fromUtf8("\xC3\xBC")].toString(),
                  QString::fromUtf8("\xE2\x82\xAC"));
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

// The choice saved in a settings file, as a host's record writes it: the
// events keep the allowed facts and the host's parameters, and no other fact.
TEST(Enrich, ShowsWhatASavedConsentLetsThrough)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("consent.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("ZelvanTracking/Consent/Asked", true);
        settings.setValue("ZelvanTracking/Consent/AllowedFacts",
                          QStringList{"OS_NAME", "MONITORS_COUNT"});
    }
    const QByteArray before = fileBytes(file);
    const Outcome result = enrich({"--consent", file, "--param", "HOST=1"});
    ASSERT_EQ(result.exitStatus, 0) << result.err.constData();
    const std::vector<QJsonObject> objects = events(result.out);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["params"].toObject().keys(),
              (QStringList{"HOST", "MONITORS_COUNT", "OS_NAME"}));
    EXPECT_EQ(fileBytes(file), before) << "the settings are read, not written";

    // A choice not made yet lets no fact through.
    const QString empty = folder.filePath("empty.ini");
    QSettings(empty, QSettings::IniFormat).setValue("Other/Key", 1);
    const Outcome none = enrich({"--consent", empty});
    ASSERT_EQ(none.exitStatus, 0) << none.err.constData();
    EXPECT_TRUE(events(none.out).at(0)["params"].toObject().isEmpty());
}

TEST(Enrich, TracksAppEveryStartByDefaultAndIndentsWhenAskedTo)
{
    const Outcome result = enrich({"--pretty"});
    ASSERT_EQ(result.exitStatus, 0) << result.err.constData();
    const QJsonDocument document = QJsonDocument::fromJson(result.out);
    EXPECT_EQ(document.object()["event"].toString(), "APP_EVERY_START");
    EXPECT_GT(result.out.count('\n'), 14);
}

// Without a display, and without a session's runtime folder (as root on a
// server), it says one line: that it uses the offscreen platform.
TEST(Enrich, WithoutADisplayItSaysItUsesTheOffscreenPlatform)
{
    if (!onLinux())
        GTEST_SKIP() << "the fallback is for Linux machines without a display";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("XDG_RUNTIME_DIR");
    const Outcome result = run(QStringLiteral(ZELVAN_ENRICH), {}, environment);
    ASSERT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "zelvan-enrich: no display found; using the offscreen platform\n");
    EXPECT_EQ(events(result.out).size(), 1u);
}

TEST(Enrich, HelpAndVersion)
{
    for (const char* option : {"--help", "--help-all", "-h"}) {
        const Outcome help = enrich({option});
        EXPECT_EQ(help.exitStatus, 0) << option;
        EXPECT_TRUE(help.out.contains("--only <PATTERN>")) << option << help.out.constData();
        EXPECT_FALSE(help.out.contains("\"event\"")) << option << ": the tool did not run";
    }
    const Outcome version = enrich({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "zelvan-enrich " ZELVAN_VERSION "\n");
}

// What a host can show in its consent dialog: each key with what it is.
TEST(Enrich, DescribesTheFourteenKeys)
{
    const Outcome result = enrich({"--describe"});
    EXPECT_EQ(result.exitStatus, 0) << result.err.constData();
    const QList<QByteArray> lines = result.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), fourteenKeys.size()) << result.out.constData();
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(fourteenKeys[i].toUtf8() + ": ")) << lines[i].constData();
}

// A full disk: every write fails. One line says so, with exit status 1.
TEST(Enrich, AFailedWriteIsReportedWithExitStatusOne)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    for (const QStringList& arguments : {QStringList{}, QStringList{"--help"}}) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(ZELVAN_ENRICH), arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1) << arguments.join(' ').toStdString();
        const QByteArray err = process.readAllStandardError();
        EXPECT_TRUE(err.contains("zelvan-enrich: cannot write the output: ")) << err.constData();
        EXPECT_EQ(err.count("cannot write"), 1);
    }
}

QProcessEnvironment offscreenEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Closed standard streams take no other file's place: with stdout closed,
// the next descriptor opened (Qt's own) would receive the JSON.
TEST(Enrich, ClosedStandardStreamsAreNoError)
{
    if (!onLinux())
        GTEST_SKIP() << "the shell closes the descriptors";
    for (const char* closing : {">&-", "<&- >&- 2>&-"}) {
        const Outcome result =
            run(QStringLiteral("/bin/sh"),
                {"-c", QStringLiteral("exec \"$0\" %1").arg(closing), ZELVAN_ENRICH},
                offscreenEnvironment());
        EXPECT_EQ(result.exitStatus, 0) << closing << ": " << result.err.constData();
        EXPECT_FALSE(result.err.contains("zelvan-enrich:"))
            << closing << ": " << result.err.constData();
    }
}

// A pipe whose reader has gone: a failed write like any other, not the end
// that SIGPIPE would bring.
TEST(Enrich, AReaderThatHasGoneIsAFailedWrite)
{
    if (!onLinux() || !QFileInfo::exists(QStringLiteral("/bin/bash")))
        GTEST_SKIP() << "bash makes the pipe without a reader";
    const Outcome result =
        run(QStringLiteral("/bin/bash"),
            {"-c", "coproc true; exec 5>&\"${COPROC[1]}\"; wait; \"$0\" >&5", ZELVAN_ENRICH},
            offscreenEnvironment());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(result.err.contains("zelvan-enrich: cannot write the output: Broken pipe\n"))
        << result.err.constData();
    EXPECT_EQ(result.err.count("zelvan-enrich:"), 1);
}

#ifdef ZELVAN_SANITIZED_BUILD
constexpr bool sanitizedBuild = true;
#else
constexpr bool sanitizedBuild = false;
#endif

// What the library does not do, as the kernel sees it: no network, and no
// file created, written, renamed or removed (Qt may look for its runtime
// directory, which exists here).
TEST(Enrich, UsesNoNetworkAndWritesNoFile)
{
    if (!onLinux() || QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        GTEST_SKIP() << "strace on Linux watches the system calls";
    if (sanitizedBuild)
        GTEST_SKIP() << "a sanitizer's runtime writes files of its own; the plain build checks";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString log = runtime.filePath(QStringLiteral("strace.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // LeakSanitizer cannot run under ptrace; the other tests look for leaks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":detect_leaks=0"));

    const Outcome result = run(QStringLiteral("strace"),
                               {"-f", "-qq", "-e", "trace=%network,%file", "-o", log, ZELVAN_ENRICH,
                                "-platform", "offscreen", "--event", "APP_EXIT"},
                               environment);
    ASSERT_EQ(result.exitStatus, 0) << result.err.constData();
    EXPECT_EQ(events(result.out).size(), 1u);

    QFile calls(log);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    // "PID name(arguments) = result"
    const QRegularExpression callLine(QStringLiteral("^\\d+\\s+(\\w+)\\((.*)\\)\\s+=\\s+(-?\\d+)"));
    const QStringList forbidden = {"socket", "connect",  "creat",     "unlink",   "unlinkat",
                                   "rename", "renameat", "renameat2", "truncate", "link",
                                   "linkat", "symlink",  "symlinkat", "chmod",    "fchmodat",
                                   "chown",  "fchownat", "mknod",     "mknodat"};
    const QRegularExpression writeFlags(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC"));
    int seen = 0;
    while (!calls.atEnd()) {
        const QString line = QString::fromUtf8(calls.readLine()).trimmed();
        const QRegularExpressionMatch call = callLine.match(line);
        if (!call.hasMatch())
            continue;
        ++seen;
        const QString name = call.captured(1);
        const bool succeeded = call.captured(3).toInt() >= 0;
        EXPECT_FALSE(forbidden.contains(name)) << line.toStdString();
        if (name.startsWith(QLatin1String("open"))) {
            EXPECT_FALSE(writeFlags.match(call.captured(2)).hasMatch()) << line.toStdString();
        }
        if (name.startsWith(QLatin1String("mkdir"))) {
            EXPECT_FALSE(succeeded) << line.toStdString();
        }
    }
    EXPECT_GT(seen, 10) << "strace saw the program's calls";
}

// Under a 32-bit personality the kernel calls itself i686; a 64-bit process
// still runs on a 64-bit system.
TEST(Enrich, AnOperatingSystemIsNeverFewerBitsThanTheApplication)
{
    if (!onLinux())
        GTEST_SKIP() << "setarch is Linux's";
    const Outcome machine = run(QStringLiteral("setarch"), {"i686", "uname", "-m"});
    if (machine.exitStatus != 0)
        GTEST_SKIP() << "setarch i686 is not available here";
    ASSERT_EQ(machine.out.trimmed(), "i686");
    const QJsonObject params =
        paramsOfOneEvent(run(QStringLiteral("setarch"), {"i686", ZELVAN_ENRICH}));
    EXPECT_EQ(params["OS_BITS"].toString(), params["APP_BITS"].toString());
    EXPECT_EQ(params["APP_BITS"].toString(), QString::number(sizeof(void*) * 8));
}

// The machine's own os-release files replaced in a mount namespace of the
// test's: /run/host and /etc/os-release as a host may have them.
struct OsReleaseMachine {
    const char* what;
    const char* setup; // shell commands run inside the namespace
    const char* name;  // OS_NAME that follows
};

void PrintTo(const OsReleaseMachine& machine, std::ostream* out)
{
    *out << machine.what;
}

class EnrichOsRelease : public testing::TestWithParam<OsReleaseMachine> {};

TEST_P(EnrichOsRelease, NamesTheSystemFromTheFirstUsableFile)
{
    if (!onLinux())
        GTEST_SKIP() << "os-release is Linux's";
    const QString script =
        QStringLiteral("set -e; mount -t tmpfs tmpfs /run; mkdir -p /run/host; "
                       "printf 'PRETTY_NAME=\"Etc Linux\"\\n' > /run/etc-os-release; "
                       "mount --bind /run/etc-os-release /etc/os-release; %1; exec \"$0\"")
            .arg(QLatin1String(GetParam().setup));
    const Outcome probe = run(QStringLiteral("unshare"), {"--mount", "true"});
    if (probe.exitStatus != 0)
        GTEST_SKIP() << "no mount namespace may be made here";

    const Outcome result =
        run(QStringLiteral("unshare"), {"--mount", "sh", "-c", script, ZELVAN_ENRICH});
    const QJsonObject params = paramsOfOneEvent(result);
    EXPECT_EQ(params["OS_NAME"].toString(), QString::fromUtf8(GetParam().name));
    // Valid UTF-8 without NULs, whatever the file held.
    const QByteArray name = params["OS_NAME"].toString().toUtf8();
    EXPECT_EQ(QString::fromUtf8(name).toUtf8(), name);
    EXPECT_FALSE(name.contains('\0'));
}

INSTANTIATE_TEST_SUITE_P(
    Machines, EnrichOsRelease,
    testing::Values(
        OsReleaseMachine{"host file", "echo 'PRETTY_NAME=Host' > /run/host/os-release", "Host"},
        OsReleaseMachine{"comment after the value",
                         "echo 'PRETTY_NAME=\"Host\" # the host' > /run/host/os-release", "Host"},
        OsReleaseMachine{"empty host file", ": > /run/host/os-release", "Etc Linux"},
        OsReleaseMachine{"directory", "mkdir /run/host/os-release", "Etc Linux"},
        OsReleaseMachine{"FIFO", "mkfifo /run/host/os-release", "Etc Linux"},
        OsReleaseMachine{"bytes that are not UTF-8 and NULs",
                         "printf 'PRETTY_NAME=\"A\\377B\\000C\\303\"\\n' > /run/host/os-release",
                         "A\xEF\xBF\xBD"
                         "BC\xEF\xBF\xBD"}));

struct ScreenCase {
    const char* screen; // Xvfb's screen in device pixels
    int dpi;
    QStringList environment; // Qt's scaling settings
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.screen << " at " << c.dpi << " dpi " << c.environment.join(' ').toStdString();
}

class EnrichOnXServer : public testing::TestWithParam<ScreenCase> {};

// The environment of a program on the server, with none of Qt's scaling
// settings of the caller's.
QProcessEnvironment unscaledEnvironment(const XServer& server)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_QPA_PLATFORM", "QT_FONT_DPI"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    return environment;
}

// The size is the screen's in whole device pixels, whatever Qt's scaling.
TEST_P(EnrichOnXServer, ReportsTheScreenInDevicePixels)
{
    if (!onLinux())
        GTEST_SKIP() << "the xcb platform is Linux's";
    const ScreenCase& c = GetParam();
    const XServer server(QString::fromLatin1(c.screen), c.dpi);
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment environment = unscaledEnvironment(server);
    for (const QString& setting : c.environment)
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));

    const Outcome result = run(QStringLiteral(ZELVAN_ENRICH), {"-platform", "xcb"}, environment);
    EXPECT_FALSE(result.err.contains("offscreen")) << result.err.constData();
    const QJsonObject params = paramsOfOneEvent(result);
    EXPECT_EQ(params.size(), 14);
    EXPECT_EQ(params["MONITORS_COUNT"].toString(), "1");
    EXPECT_EQ(params["MONITOR_WIDTH_HEIGHT"].toString(), QString::fromLatin1(c.screen));
    const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    for (const char* key : {"MONITOR_LOGICAL_DPI", "MONITOR_PHYSICAL_DPI"}) {
        const QString value = params[key].toString();
        EXPECT_TRUE(number.match(value).hasMatch()) << key << " = " << value.toStdString();
        // Unscaled, the server's dots per inch; Qt 6 scales a dense screen by
        // itself, so only a 96 dpi screen is unscaled in both.
        if (c.environment.isEmpty() && c.dpi == 96) {
            EXPECT_NEAR(value.toDouble(), c.dpi, 1.0) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EnrichOnXServer,
    testing::Values(
        ScreenCase{"1920x1080", 96, {}}, ScreenCase{"1366x768", 96, {}},
        ScreenCase{"3840x2160", 192, {}}, ScreenCase{"1366x768", 96, {"QT_SCALE_FACTOR=1.25"}},
        ScreenCase{"1366x768", 96, {"QT_SCALE_FACTOR=1.5"}},
        ScreenCase{"1920x1080", 96, {"QT_SCALE_FACTOR=1.75"}},
        ScreenCase{"2560x1440", 96, {"QT_SCALE_FACTOR=2"}},
        ScreenCase{"1366x768", 96, {"QT_SCREEN_SCALE_FACTORS=1.5"}},
        ScreenCase{"1600x900", 96, {"QT_SCREEN_SCALE_FACTORS=1.25", "QT_SCALE_FACTOR=1.5"}},
        // Scaling from the screen's own density, as AA_EnableHighDpiScaling does.
        ScreenCase{"3840x2160", 192, {"QT_AUTO_SCREEN_SCALE_FACTOR=1"}},
        ScreenCase{
            "2880x1800",
            144,
            {"QT_AUTO_SCREEN_SCALE_FACTOR=1", "QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough"}},
        ScreenCase{
            "1366x768",
            120,
            {"QT_AUTO_SCREEN_SCALE_FACTOR=1", "QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough"}},
        ScreenCase{
            "1366x768",
            168,
            {"QT_AUTO_SCREEN_SCALE_FACTOR=1", "QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough"}}));

// A desktop that sets Xft.dpi gives a logical DPI other than the screen's
// physical one, and each key keeps its own. Qt 5 reports both as they are;
// Qt 6 scales the screen by Xft.dpi / 96 and divides both by that factor.
TEST(EnrichWithXftDpi, KeepsTheLogicalAndThePhysicalDpiApart)
{
    if (!onLinux())
        GTEST_SKIP() << "the xcb platform is Linux's";
    const XServer server(QStringLiteral("1920x1080"), 96);
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb did not start";
    ASSERT_TRUE(server.setResources("Xft.dpi: 144\n")) << "xrdb did not set Xft.dpi";

    const Outcome result =
        run(QStringLiteral(ZELVAN_ENRICH), {"-platform", "xcb"}, unscaledEnvironment(server));
    const QJsonObject params = paramsOfOneEvent(result);
    EXPECT_EQ(params["MONITOR_WIDTH_HEIGHT"].toString(), "1920x1080");
    const double logical = params["MONITOR_LOGICAL_DPI"].toString().toDouble();
    const double physical = params["MONITOR_PHYSICAL_DPI"].toString().toDouble();
    const double qtScale = QT_VERSION_MAJOR >= 6 ? 1.5 : 1.0;
    EXPECT_NEAR(logical, 144 / qtScale, 0.01);
    EXPECT_NEAR(physical, 96 / qtScale, 0.5);
}

// On Wayland the size is the main output's current mode in device pixels,
// turned as the output is, whatever the compositor's scale: QtWayland's own
// screen geometry is the logical size. The main output is the one at the
// layout's origin, else the first. Each case's expectation is what the
// compositor itself reports to every client, so it holds on any release.
struct WaylandCase {
    std::string name;
    std::function<WaylandCompositor()> start;
    QStringList kwinOutputs; // kscreen-doctor's settings, once kwin runs
};

void PrintTo(const WaylandCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string caseName(const testing::TestParamInfo<WaylandCase>& info)
{
    return info.param.name;
}

std::string sizeText(QSize size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// The compositor of a case, started and set up as the case says; a skip or
// a failure is left for the caller to see in compositor.socket().
std::unique_ptr<WaylandCompositor> startCompositor(const WaylandCase& c)
{
    // A compositor is neither copied nor moved: it is made in its place.
    std::unique_ptr<WaylandCompositor> compositor(new WaylandCompositor(c.start()));
    if (compositor->socket().isEmpty())
        return compositor;
    std::cout << "compositor: " << compositor->version().toStdString() << '\n';
    testing::Test::RecordProperty("compositor", compositor->version().toStdString());
    if (!c.kwinOutputs.isEmpty() && !compositor->setKwinOutputs(c.kwinOutputs))
        return nullptr;
    return compositor;
}

class EnrichOnWayland : public testing::TestWithParam<WaylandCase> {};

TEST_P(EnrichOnWayland, ReportsTheMainOutputsModeInDevicePixels)
{
    if (!onLinux())
        GTEST_SKIP() << "Wayland is Linux's";
    if (!ZELVAN_WAYLAND_MODES)
        GTEST_SKIP() << "this build has no QtWayland private headers to read the mode with";
    if (QStandardPaths::findExecutable(QStringLiteral("wayland-info")).isEmpty())
        GTEST_SKIP() << "wayland-info (wayland-utils), which asks the compositor, is not installed";
    const std::unique_ptr<WaylandCompositor> compositor = startCompositor(GetParam());
    ASSERT_NE(compositor, nullptr);
    if (compositor->socket().isEmpty())
        GTEST_SKIP() << "the compositor did not start here";
    const std::vector<ReportedOutput> outputs = compositor->reportedOutputs();
    ASSERT_FALSE(outputs.empty()) << "wayland-info reported no output";
    auto main = std::find_if(outputs.begin(), outputs.end(),
                             [](const ReportedOutput& o) { return o.position == QPoint(0, 0); });
    if (main == outputs.end())
        main = outputs.begin();
    for (const ReportedOutput& output : outputs)
        std::cout << "output " << output.name.toStdString() << ": mode " << sizeText(output.mode)
                  << " at " << output.position.x() << "," << output.position.y() << '\n';

    const Outcome result = run(QStringLiteral(ZELVAN_ENRICH), {"-platform", "wayland"},
                               compositor->clientEnvironment());
    const QJsonObject params = paramsOfOneEvent(result);
    EXPECT_EQ(params["MONITOR_WIDTH_HEIGHT"].toString().toStdString(), sizeText(main->mode))
        << "the main output is " << main->name.toStdString();
    EXPECT_EQ(params["MONITORS_COUNT"].toString().toStdString(), std::to_string(outputs.size()));
}

// The digits of every order of the outputs 1..count, left to right in the
// layout: "231" puts the second output at the origin.
std::vector<std::string> everyOrder(int count)
{
    std::string order;
    for (int i = 1; i <= count; ++i)
        order += static_cast<char>('0' + i);
    std::vector<std::string> orders;
    do
        orders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

// Outputs side by side in an order: each output's index and logical x.
std::vector<std::pair<int, int>> sideBySide(const std::string& order, const int* logicalWidths)
{
    std::vector<std::pair<int, int>> places;
    int x = 0;
    for (char digit : order) {
        const int output = digit - '1';
        places.emplace_back(output, x);
        x += logicalWidths[output];
    }
    return places;
}

// sway's outputs of different modes and scales, laid out side by side in
// every order.
std::vector<WaylandCase> swayLayouts()
{
    const QStringList modes{"1920x1080 1.25", "2560x1440 2", "1280x1024 1"};
    const int logicalWidths[] = {1536, 1280, 1280};
    std::vector<WaylandCase> cases;
    for (int count : {2, 3}) {
        for (const std::string& order : everyOrder(count)) {
            QStringList outputs = modes.mid(0, count);
            for (const auto& [output, x] : sideBySide(order, logicalWidths))
                outputs[output] += QStringLiteral(" %1,0").arg(x);
            cases.push_back({"sway_" + std::to_string(count) + "_outputs_order_" + order,
                             [outputs] { return WaylandCompositor::sway(outputs); },
                             {}});
        }
    }
    return cases;
}

// kwin's virtual outputs are all of one mode: the second is turned, so that
// its size tells it apart, and they are laid out side by side in every order.
std::vector<WaylandCase> kwinLayouts()
{
    const int logicalWidths[] = {1280, 720, 1280};
    std::vector<WaylandCase> cases;
    for (int count : {2, 3}) {
        for (const std::string& order : everyOrder(count)) {
            QStringList settings{"output.Virtual-1.rotation.left"};
            for (const auto& [output, x] : sideBySide(order, logicalWidths))
                settings << QStringLiteral("output.Virtual-%1.position.%2,0").arg(output).arg(x);
            cases.push_back({"kwin_" + std::to_string(count) + "_outputs_order_" + order,
                             [count] {
                                 return WaylandCompositor::kwin({1280, 720}, 1, false, count);
                             },
                             settings});
        }
    }
    return cases;
}

std::vector<WaylandCase> waylandCases()
{
    std::vector<WaylandCase> cases{
        {"weston_scale_1",
         [] {
             return WaylandCompositor::weston({1280, 720}, 1);
         },
         {}},
        {"weston_scale_2",
         [] {
             return WaylandCompositor::weston({2560, 1440}, 2);
         },
         {}},
        {"weston_scale_3",
         [] {
             return WaylandCompositor::weston({1280, 720}, 3);
         },
         {}},
        {"weston_turned",
         [] {
             return WaylandCompositor::weston({1280, 720}, 2, "rotate-90");
         },
         {}},
        {"weston_turned_270",
         [] {
             return WaylandCompositor::weston({1280, 720}, 2, "rotate-270");
         },
         {}},
        {"sway_125_percent", [] { return WaylandCompositor::sway({"1920x1080 1.25"}); }, {}},
        {"sway_150_percent", [] { return WaylandCompositor::sway({"3840x2160 1.5"}); }, {}},
        {"kwin_scale_1_5",
         [] {
             return WaylandCompositor::kwin({1280, 720}, 1.5);
         },
         {}},
        {"kwin_scale_2",
         [] {
             return WaylandCompositor::kwin({1280, 720}, 2);
         },
         {}},
        {"mutter_scale_2",
         [] {
             return WaylandCompositor::mutter({3840, 2160}, 2, false);
         },
         {}},
        {"mutter_150_percent",
         [] {
             return WaylandCompositor::mutter({1920, 1080}, 1.5, true);
         },
         {}},
        {"mutter_125_percent",
         [] {
             return WaylandCompositor::mutter({2560, 1440}, 1.25, true);
         },
         {}}};
    for (const std::vector<WaylandCase>& more : {swayLayouts(), kwinLayouts()})
        cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Compositors, EnrichOnWayland, testing::ValuesIn(waylandCases()), caseName);

// Under XWayland an X client knows only the X server's size: logical where
// the compositor scales X clients, device pixels where it lets them scale
// themselves (docs/facts.md says which compositor does which). The
// expectation is the X server's own report of its main output.
class EnrichOnXWayland : public testing::TestWithParam<WaylandCase> {};

TEST_P(EnrichOnXWayland, ReportsTheXServersSize)
{
    if (!onLinux())
        GTEST_SKIP() << "XWayland is Linux's";
    const std::unique_ptr<WaylandCompositor> compositor = startCompositor(GetParam());
    ASSERT_NE(compositor, nullptr);
    if (compositor->socket().isEmpty())
        GTEST_SKIP() << "the compositor did not start here";
    // Ubuntu 24.04's XWayland crashes as a headless kwin 5.27 starts it.
    const QProcessEnvironment environment = compositor->xClientEnvironment();
    if (!environment.contains(QStringLiteral("DISPLAY")))
        GTEST_SKIP() << "XWayland did not start under " << compositor->version().toStdString()
                     << " here";
    const QSize xSize = xMainOutputSize(environment);
    ASSERT_FALSE(xSize.isEmpty()) << "xrandr reported no output";
    const std::vector<ReportedOutput> outputs = compositor->reportedOutputs();
    std::cout << "X server's output: " << sizeText(xSize);
    if (!outputs.empty())
        std::cout << "; the compositor's mode: " << sizeText(outputs.front().mode);
    std::cout << '\n';

    const Outcome result = run(QStringLiteral(ZELVAN_ENRICH), {"-platform", "xcb"}, environment);
    const QJsonObject params = paramsOfOneEvent(result);
    EXPECT_EQ(params["MONITOR_WIDTH_HEIGHT"].toString().toStdString(), sizeText(xSize));
    EXPECT_EQ(params["MONITORS_COUNT"].toString(), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, EnrichOnXWayland,
    testing::Values(
        WaylandCase{"kwin_scale_2",
                    [] {
                        return WaylandCompositor::kwin({1280, 720}, 2, true);
                    },
                    {}},
        WaylandCase{"kwin_scale_1_5",
                    [] {
                        return WaylandCompositor::kwin({1280, 720}, 1.5, true);
                    },
                    {}},
        // Legacy applications "scaled by the system" as Plasma 6
        // writes it, and "apply scaling themselves" as Plasma 5.27
        // writes it: docs/facts.md gives what each kwin does.
        WaylandCase{"kwin_scale_2_plasma_6_scaled_by_the_system",
                    [] {
                        return WaylandCompositor::kwin({1280, 720}, 2, true, 1, {},
                                                       "[KScreen]\nXwaylandClientsScale=false");
                    },
                    {}},
        WaylandCase{
            "kwin_scale_2_plasma_5_27_apply_scaling_themselves",
            [] {
                return WaylandCompositor::kwin({1280, 720}, 2, true, 1, "[Xwayland]\nScale=2");
            },
            {}},
        WaylandCase{"mutter_scale_2",
                    [] {
                        return WaylandCompositor::mutter({3840, 2160}, 2, false);
                    },
                    {}},
        WaylandCase{"mutter_scale_2_fractional_on",
                    [] {
                        return WaylandCompositor::mutter({3840, 2160}, 2, true);
                    },
                    {}},
        WaylandCase{"mutter_150_percent",
                    [] {
                        return WaylandCompositor::mutter({1920, 1080}, 1.5, true);
                    },
                    {}}),
    caseName);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
