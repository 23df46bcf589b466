// zelvan-enrich: shows what the library adds to events on this machine.

#include "EnrichOptions.h"
#include "JsonLinesTracker.h"

#include <zelvan/ZelvanTracking.h>

#include <QApplication>
#include <QSysInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Qt's own start-up notes are held back until the command line is known to be
// good, so that bad input gets exactly one line on stderr.
QStringList heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString line = qFormatLogMessage(type, context, message);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::abort();
    }
    heldMessages << line;
}

void releaseMessages()
{
    qInstallMessageHandler(nullptr);
    for (const QString& line : qAsConst(heldMessages))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    heldMessages.clear();
}

void printError(const QString& message)
{
    std::fprintf(stderr, "zelvan-enrich: %s\n", message.toUtf8().constData());
}

bool platformChosenByUser(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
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
    QString offending;
    if (!allUtf8(argc, argv, &offending)) {
        printError(QStringLiteral("argument '%1' is not valid UTF-8").arg(offending));
        return 2;
    }
    const bool userChosePlatform = platformChosenByUser(argc, argv);
    allowOffscreenFallback(argc, argv);

    qInstallMessageHandler(holdMessage);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvan-enrich"));
    QApplication::setApplicationVersion(QStringLiteral(ZELVAN_VERSION));

    // QApplication has taken its own options (-platform, ...) out of argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    const ParsedCommandLine commandLine = parseCommandLine(arguments);
    if (!commandLine.error.isEmpty()) {
        printError(commandLine.error);
        return commandLine.exitStatus;
    }
    releaseMessages();
    if (commandLine.finished) {
        std::fputs(commandLine.output.toUtf8().constData(), stdout);
        return commandLine.exitStatus;
    }
    if (!userChosePlatform && QGuiApplication::platformName() == QLatin1String("offscreen"))
        printError(QStringLiteral("no display found; using the offscreen platform"));

    using namespace Zelvan::Tracking;
    const EnrichOptions& options = commandLine.options;
    boost::intrusive_ptr<GeneralZelvanTracker> tracker(new GeneralZelvanTracker);
    tracker->SetSource(new JsonLinesTracker(stdout, options.pretty));
    tracker->RegisterFiller(options.pattern, std::make_shared<Fillers::WorkStationFeaturesFiller>(),
                            Wildcard);

    bool delivered =
        tracker->Initialize("zelvan-enrich", Zelvan::Core::Version(1, 0), "", "", nullptr);
    for (const std::string& event : options.events)
        delivered = tracker->TrackEvent(event, options.params) && delivered;
    tracker->Deinitialize();
    return delivered ? 0 : 1;
}
