// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// zelvan-enrich: shows what the library adds to events on this machine.

#include "CommandLine.h"
#include "EnrichOptions.h"
#include "JsonLinesTracker.h"
#include "StandardStreams.h"

#include <zelvan/ZelvanTracking.h>

#include <QApplication>
#include <QSettings>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Qt's own start-up notes are held back until the command line is known to be
// good, so that bad input gets exactly one line on stderr.
QStringList heldMessages;

// Arguments are quoted in messages: their control characters are written as
// escapes, so that a message stays one line and sends the terminal nothing.
QString withoutControls(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\n')
            result += QLatin1String("\\n");
        else if (code == u'\r')
            result += QLatin1String("\\r");
        else if (code == u'\t')
            result += QLatin1String("\\t");
        else if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            result += QStringLiteral("\\x%1").arg(static_cast<uint>(code), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

void printError(const QString& message)
{
    std::fprintf(stderr, "zelvan-enrich: %s\n", withoutControls(message).toUtf8().constData());
}

// The platform that Qt is asked for: -platform NAME, else QT_QPA_PLATFORM.
QString requestedPlatform;

// Qt gives up when no platform plugin starts; that is bad input too (an
// unknown -platform), so it gets one line and exit status 2, not an abort.
[[noreturn]] void platformFailed(const QString& message)
{
    const int available = message.indexOf(QLatin1String("Available platform plugins are: "));
    QString line = QStringLiteral("cannot start the Qt platform '%1'").arg(requestedPlatform);
    if (available >= 0)
        line +=
            QStringLiteral(" (%1)").arg(message.mid(available).section(QLatin1Char('\n'), 0, 0));
    printError(line);
    std::fflush(stderr);
    std::_Exit(2);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        platformFailed(message);
    // Without a session (as root on a server, in CI) Qt says it makes up a
    // runtime folder, which the tool never uses: nothing to tell its user.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    heldMessages << qFormatLogMessage(type, context, message);
}

void releaseMessages()
{
    qInstallMessageHandler(nullptr);
    for (const QString& line : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    heldMessages.clear();
}

QString platformOption(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QString::fromUtf8(argv[i + 1]);
    }
    return QString();
}

// A full disk or a closed output gets one line on stderr and exit status 1.
int writeFailed(int error)
{
    printError(QStringLiteral("cannot write the output: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO))));
    return 1;
}

bool platformChosenByUser(int argc, char** argv)
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !platformOption(argc, argv).isEmpty();
}

// On a server or in CI there is no display: fall back to the offscreen
// platform rather than abort, as Qt would.
void allowOffscreenFallback(int argc, char** argv)
{
    if (platformChosenByUser(argc, argv) || QSysInfo::kernelType() != QLatin1String("linux"))
        return;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland;offscreen");
    else
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
}

} // namespace

int main(int argc, char** argv)
{
    prepareStandardStreams();
    const QString offending = invalidArgument(argc, argv);
    if (!offending.isNull()) {
        printError(QStringLiteral("argument '%1' is not valid UTF-8").arg(offending));
        return 2;
    }
    const bool userChosePlatform = platformChosenByUser(argc, argv);
    allowOffscreenFallback(argc, argv);
    requestedPlatform = platformOption(argc, argv);
    if (requestedPlatform.isEmpty())
        requestedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");

    qInstallMessageHandler(holdMessage);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvan-enrich"));
    QApplication::setApplicationVersion(QStringLiteral(ZELVAN_VERSION));

    // QApplication has taken its own options (-platform, ...) out of argv.
    const ParsedCommandLine commandLine = parseCommandLine(textArguments(argc, argv));
    if (!commandLine.error.isEmpty()) {
        printError(commandLine.error);
        return commandLine.exitStatus;
    }
    releaseMessages();
    if (commandLine.finished) {
        errno = 0;
        if (std::fputs(commandLine.output.toUtf8().constData(), stdout) == EOF ||
            std::fflush(stdout) != 0)
            return writeFailed(errno);
        return commandLine.exitStatus;
    }
    if (!userChosePlatform && QGuiApplication::platformName() == QLatin1String("offscreen"))
        printError(QStringLiteral("no display found; using the offscreen platform"));

    using namespace Zelvan::Tracking;
    const EnrichOptions& options = commandLine.options;
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    const boost::intrusive_ptr<JsonLinesTracker> output(
        new JsonLinesTracker(stdout, options.pretty));
    if (options.consentFile.isEmpty()) {
        tracker->SetSource(output);
    } else {
        QSettings settings(options.consentFile, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError) {
            printError(QStringLiteral("--consent '%1' cannot be read as settings")
                           .arg(options.consentFile));
            return 2;
        }
        const boost::intrusive_ptr<ConsentFilter> filter(
            new ConsentFilter(ConsentRecord::load(settings)));
        filter->SetSource(output);
        tracker->SetSource(filter);
    }
    tracker->RegisterFiller(options.pattern, std::make_shared<Fillers::WorkStationFeaturesFiller>(),
                            Wildcard);

    bool delivered =
        tracker->Initialize("zelvan-enrich", Zelvan::Core::Version(1, 0), "", "", nullptr);
    for (const std::string& event : options.events)
        delivered = tracker->TrackEvent(event, options.params) && delivered;
    tracker->Deinitialize();
    if (output->writeError() != 0)
        return writeFailed(output->writeError());
    return delivered ? 0 : 1;
}
