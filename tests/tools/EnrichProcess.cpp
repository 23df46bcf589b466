// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "EnrichProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// QProcess's protected setProcessState, reached through a pointer to it that
// a derived class may form: a QProcess without a child's id is told that it
// runs nothing, so that its destructor signals nothing.
struct ProcessStateAccess : QProcess {
    static void letGo(QProcess& process)
    {
        (process.*(&ProcessStateAccess::setProcessState))(QProcess::NotRunning);
    }
};

} // namespace

void stopChild(QProcess& process, int milliseconds)
{
    if (process.state() == QProcess::NotRunning)
        return;
    if (process.processId() <= 0) {
        ProcessStateAccess::letGo(process);
        return;
    }
    process.terminate();
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished(milliseconds);
    }
}

Outcome run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome result;
    if (!process.waitForFinished(60000)) {
        stopChild(process);
        return result;
    }
    result.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // A Windows program ends its text lines with CR LF.
    result.out = process.readAllStandardOutput().replace("\r\n", "\n");
    result.err = process.readAllStandardError().replace("\r\n", "\n");
    return result;
}

bool onLinux()
{
    return QSysInfo::kernelType() == QLatin1String("linux");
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

QJsonObject paramsOfOneEvent(const Outcome& result)
{
    EXPECT_EQ(result.exitStatus, 0) << result.err.constData();
    const std::vector<QJsonObject> objects = events(result.out);
    return objects.size() == 1 ? objects[0]["params"].toObject() : QJsonObject();
}

XServer::XServer(const QString& screen, int dpi)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    // -displayfd writes the number of a free display once the server listens;
    // -noreset keeps the resources set when their client has gone.
    m_process.start(xvfb, {"-displayfd", "1", "-screen", "0", screen + "x24", "-dpi",
                           QString::number(dpi), "-nolisten", "tcp", "-noreset"});
    while (m_process.waitForReadyRead(10000)) {
        if (m_process.canReadLine()) {
            m_display = QLatin1Char(':') + QString::fromLatin1(m_process.readLine().trimmed());
            break;
        }
    }
}

bool XServer::setResources(const QByteArray& resources) const
{
    const QString xrdb = QStandardPaths::findExecutable(QStringLiteral("xrdb"));
    if (xrdb.isEmpty() || m_display.isEmpty())
        return false;
    QProcess process;
    process.start(xrdb, {"-display", m_display, "-merge"});
    process.write(resources);
    process.closeWriteChannel();
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

XServer::~XServer()
{
    stopChild(m_process);
}

namespace {

QProcessEnvironment compositorEnvironment(const QString& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

} // namespace

WaylandCompositor WaylandCompositor::weston(QSize logicalSize, int scale, const QString& transform)
{
    QStringList arguments{"--backend=headless-backend.so",
                          QStringLiteral("--width=%1").arg(logicalSize.width()),
                          QStringLiteral("--height=%1").arg(logicalSize.height()),
                          QStringLiteral("--scale=%1").arg(scale),
                          "--socket=wayland-zelvan",
                          "--no-config",
                          "--idle-time=0"};
    if (!transform.isEmpty())
        arguments << QStringLiteral("--transform=%1").arg(transform);
    return WaylandCompositor(QStringLiteral("weston"), QStringLiteral("weston"), arguments, {});
}

WaylandCompositor WaylandCompositor::sway(const QStringList& outputs)
{
    // The configuration goes in through the shell, as the command below does.
    QString config;
    for (int i = 0; i < outputs.size(); ++i) {
        const QStringList parts = outputs.at(i).split(QLatin1Char(' '));
        config += QStringLiteral("output HEADLESS-%1 mode %2 scale %3")
                      .arg(i + 1)
                      .arg(parts.value(0), parts.value(1));
        if (parts.size() > 2)
            config += QStringLiteral(" pos ") +
                      parts.value(2).replace(QLatin1Char(','), QLatin1Char(' '));
        config += QStringLiteral("\\n");
    }
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    extra.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QString::number(outputs.size()));
    extra.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    extra.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    extra.insert(QStringLiteral("ZELVAN_SWAY_CONFIG"), config);
    // As root, the runtime directory and sway go to nobody.
    const QString script = QStringLiteral(
        "printf \"$ZELVAN_SWAY_CONFIG\" > \"$XDG_RUNTIME_DIR/sway.conf\" && "
        "if [ \"$(id -u)\" = 0 ]; then chown -R nobody \"$XDG_RUNTIME_DIR\" && "
        "exec setpriv --reuid=nobody --regid=nogroup --clear-groups "
        "sway -c \"$XDG_RUNTIME_DIR/sway.conf\"; fi; exec sway -c \"$XDG_RUNTIME_DIR/sway.conf\"");
    return WaylandCompositor(QStringLiteral("sway"), QStringLiteral("/bin/sh"), {"-c", script},
                             extra);
}

WaylandCompositor WaylandCompositor::kwin(QSize logicalSize, double scale, bool xwayland,
                                          int outputs, const QString& kwinrc,
                                          const QString& kdeglobals)
{
    // kwin_wayland has a file capability, which some containers refuse to
    // exec; a copy has none. Its own platform plugin wants the name kept.
    // Its settings are read from the runtime directory's own kwinrc and
    // kdeglobals.
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("ZELVAN_KWINRC"), kwinrc);
    extra.insert(QStringLiteral("ZELVAN_KDEGLOBALS"), kdeglobals);
    const QString script = QStringLiteral(
        "export XDG_CONFIG_HOME=\"$XDG_RUNTIME_DIR/config\" && mkdir -p \"$XDG_CONFIG_HOME\" && "
        "printf '%s\\n' \"$ZELVAN_KWINRC\" > \"$XDG_CONFIG_HOME/kwinrc\" && "
        "printf '%s\\n' \"$ZELVAN_KDEGLOBALS\" > \"$XDG_CONFIG_HOME/kdeglobals\" && "
        "mkdir \"$XDG_RUNTIME_DIR/kwin\" && cp \"$(command -v kwin_wayland)\" "
        "\"$XDG_RUNTIME_DIR/kwin/\" "
        "&& exec \"$XDG_RUNTIME_DIR/kwin/kwin_wayland\" \"$@\"");
    QStringList arguments{"-c",
                          script,
                          "kwin",
                          "--virtual",
                          QStringLiteral("--width=%1").arg(logicalSize.width()),
                          QStringLiteral("--height=%1").arg(logicalSize.height()),
                          QStringLiteral("--scale=%1").arg(scale),
                          QStringLiteral("--output-count=%1").arg(outputs),
                          "--socket=wayland-zelvan"};
    // XWayland only where a case asks for it: Ubuntu 24.04's crashes under
    // a headless kwin, and kwin then stops answering its Wayland clients.
    if (xwayland)
        arguments << QStringLiteral("--xwayland") << QStringLiteral("%XDISPLAY_REPORTER%");
    return WaylandCompositor(QStringLiteral("kwin_wayland"), QStringLiteral("/bin/sh"), arguments,
                             extra);
}

bool WaylandCompositor::setKwinOutputs(const QStringList& settings) const
{
    // kscreen-doctor sets kwin's outputs over kwin's own protocol, in its own
    // process.
    QProcessEnvironment environment = clientEnvironment();
    environment.insert(QStringLiteral("KSCREEN_BACKEND_INPROCESS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    const Outcome result = run(QStringLiteral("kscreen-doctor"), settings, environment);
    EXPECT_EQ(result.exitStatus, 0)
        << "kscreen-doctor " << settings.join(' ').toStdString() << ": " << result.err.constData();
    return result.exitStatus == 0;
}

WaylandCompositor WaylandCompositor::mutter(QSize mode, double scale, bool fractionalScaling)
{
    // mutter needs a session bus, and reads its settings through GLib's
    // keyfile back end and the monitors' scale from monitors.xml, all in the
    // runtime directory. The shell ends mutter and the bus together.
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    extra.insert(QStringLiteral("ZELVAN_MUTTER_FEATURES"),
                 fractionalScaling ? QStringLiteral("['scale-monitor-framebuffer']")
                                   : QStringLiteral("[]"));
    extra.insert(QStringLiteral("ZELVAN_MONITORS_XML"),
                 QStringLiteral("<monitors version=\"2\"><configuration><logicalmonitor>"
                                "<x>0</x><y>0</y><scale>%1</scale><primary>yes</primary>"
                                "<monitor><monitorspec><connector>Meta-0</connector>"
                                "<vendor>MetaVendor</vendor><product>MetaVirtualMonitor</product>"
                                "<serial>0x00</serial></monitorspec><mode><width>%2</width>"
                                "<height>%3</height><rate>60.000</rate></mode></monitor>"
                                "</logicalmonitor></configuration></monitors>\n")
                     .arg(scale)
                     .arg(mode.width())
                     .arg(mode.height()));
    const QString script = QStringLiteral(
        "export XDG_CONFIG_HOME=\"$XDG_RUNTIME_DIR/config\" && "
        "mkdir -p \"$XDG_CONFIG_HOME/glib-2.0/settings\" && "
        "printf '[org/gnome/mutter]\\nexperimental-features=%s\\n' \"$ZELVAN_MUTTER_FEATURES\" "
        "> \"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile\" && "
        "printf '%s' \"$ZELVAN_MONITORS_XML\" > \"$XDG_CONFIG_HOME/monitors.xml\" && "
        "export DBUS_SESSION_BUS_ADDRESS=\"unix:path=$XDG_RUNTIME_DIR/bus\" && "
        "{ dbus-daemon --session --nofork --nopidfile --address=\"$DBUS_SESSION_BUS_ADDRESS\" & "
        "bus=$!; } && "
        "while [ ! -S \"$XDG_RUNTIME_DIR/bus\" ] && kill -0 $bus 2>/dev/null; do sleep 0.05; done "
        "&& "
        "{ mutter --headless --virtual-monitor \"$1\" --wayland-display=wayland-zelvan -- \"$2\" & "
        "compositor=$!; } && "
        "trap 'kill $compositor; wait $compositor; kill $bus; exit 0' TERM INT && "
        "wait $compositor; kill $bus");
    const QStringList arguments{"-c", script, "mutter",
                                QStringLiteral("%1x%2").arg(mode.width()).arg(mode.height()),
                                QStringLiteral("%XDISPLAY_REPORTER%")};
    return WaylandCompositor(QStringLiteral("mutter"), QStringLiteral("/bin/sh"), arguments, extra);
}

WaylandCompositor::WaylandCompositor(const QString& compositor, const QString& program,
                                     const QStringList& arguments, const QProcessEnvironment& extra)
{
    m_program = QStandardPaths::findExecutable(compositor);
    if (!m_runtime.isValid() || program.isEmpty() || m_program.isEmpty())
        return;
    QProcessEnvironment environment = compositorEnvironment(m_runtime.path());
    environment.insert(extra);
    QStringList withReporter = arguments;
    withReporter.replaceInStrings(QStringLiteral("%XDISPLAY_REPORTER%"), xDisplayReporter());
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(program, withReporter);
    if (!m_process.waitForStarted(10000))
        return;
    // The compositor is ready once its socket exists.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000 && m_process.state() == QProcess::Running) {
        const QStringList sockets =
            QDir(m_runtime.path())
                .entryList({"wayland-*"}, QDir::System)
                .filter(QRegularExpression(QStringLiteral("^wayland-[^.]*$")));
        if (!sockets.isEmpty()) {
            m_socket = sockets.first();
            return;
        }
        QThread::msleep(20);
    }
}

QString WaylandCompositor::version() const
{
    // kwin runs as the copy that it was started from.
    const QString copy = m_runtime.path() + QStringLiteral("/kwin/kwin_wayland");
    const Outcome result = run(QFile::exists(copy) ? copy : m_program, {"--version"});
    const QByteArray text = (result.out + result.err).trimmed();
    return QString::fromLocal8Bit(text.split('\n').value(0));
}

std::vector<ReportedOutput> WaylandCompositor::reportedOutputs() const
{
    std::vector<ReportedOutput> outputs;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wayland-info"));
    if (m_socket.isEmpty() || program.isEmpty())
        return outputs;
    const Outcome result = run(program, {}, clientEnvironment());
    if (result.exitStatus != 0)
        return outputs;
    // wayland-info prints each global as "interface: 'NAME', version: V,
    // name: N" with its events below it, indented; xdg-output's outputs come
    // under its manager, each naming its wl_output by N.
    const QRegularExpression global(QStringLiteral("^interface: '(\\w+)',.*name: *(\\d+)"));
    const QRegularExpression position(QStringLiteral("^\\s+x: (-?\\d+), y: (-?\\d+),"));
    const QRegularExpression logical(QStringLiteral("logical_x: (-?\\d+), logical_y: (-?\\d+)"));
    const QRegularExpression mode(QStringLiteral("width: (\\d+) px, height: (\\d+) px"));
    const QRegularExpression transform(QStringLiteral("output_transform: (.*)$"));
    const QRegularExpression name(QStringLiteral("^\\s+name: '?([^']*)'?$"));
    const QRegularExpression outputOf(QStringLiteral("^\\s+output: (\\d+)"));
    std::vector<QString> ids;
    std::vector<bool> turned;
    QMap<QString, QPoint> logicalPositions; // by wl_output's name; its manager may come first
    QString interface;
    QSize lastMode;
    QString xdgOutput;
    for (const QString& line : QString::fromUtf8(result.out).split(QLatin1Char('\n'))) {
        QRegularExpressionMatch match = global.match(line);
        if (match.hasMatch()) {
            interface = match.captured(1);
            xdgOutput.clear();
            if (interface == QLatin1String("wl_output")) {
                outputs.emplace_back();
                ids.push_back(match.captured(2));
                turned.push_back(false);
            }
            continue;
        }
        if (interface == QLatin1String("wl_output") && !outputs.empty()) {
            ReportedOutput& output = outputs.back();
            if ((match = position.match(line)).hasMatch())
                output.position = {match.captured(1).toInt(), match.captured(2).toInt()};
            else if ((match = name.match(line)).hasMatch())
                output.name = match.captured(1);
            else if ((match = transform.match(line)).hasMatch())
                turned.back() = match.captured(1).contains(QLatin1String("90")) ||
                                match.captured(1).contains(QLatin1String("270"));
            else if ((match = mode.match(line)).hasMatch())
                lastMode = {match.captured(1).toInt(), match.captured(2).toInt()};
            else if (line.contains(QLatin1String("flags:")) &&
                     line.contains(QLatin1String("current")))
                output.mode = lastMode;
        } else if (interface == QLatin1String("zxdg_output_manager_v1")) {
            if ((match = outputOf.match(line)).hasMatch())
                xdgOutput = match.captured(1);
            else if (!xdgOutput.isEmpty() && (match = logical.match(line)).hasMatch())
                logicalPositions[xdgOutput] = {match.captured(1).toInt(),
                                               match.captured(2).toInt()};
        }
    }
    // xdg-output's logical position is the layout's; wl_output's is not
    // kept by every compositor (wlroots gives 0,0).
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (turned[i])
            outputs[i].mode.transpose();
        if (logicalPositions.contains(ids[i]))
            outputs[i].position = logicalPositions.value(ids[i]);
    }
    return outputs;
}

QSize xMainOutputSize(const QProcessEnvironment& environment)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xrandr"));
    if (program.isEmpty())
        return {};
    const Outcome result = run(program, {"--query"}, environment);
    if (result.exitStatus != 0)
        return {};
    // "XWAYLAND0 connected primary 1280x720+0+0 ...": the size is the
    // output's as laid out in the screen, turned as it is.
    const QRegularExpression output(
        QStringLiteral("^\\S+ connected( primary)? (\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)"));
    QSize first;
    QSize atOrigin;
    for (const QString& line : QString::fromUtf8(result.out).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = output.match(line);
        if (!match.hasMatch())
            continue;
        const QSize size(match.captured(2).toInt(), match.captured(3).toInt());
        if (!match.captured(1).isEmpty())
            return size;
        if (first.isEmpty())
            first = size;
        if (atOrigin.isEmpty() && match.captured(4) == QLatin1String("0") &&
            match.captured(5) == QLatin1String("0"))
            atOrigin = size;
    }
    return atOrigin.isEmpty() ? first : atOrigin;
}

QString WaylandCompositor::xDisplayReporter() const
{
    QString path = m_runtime.path() + QStringLiteral("/report-x-display");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // Written whole, then renamed: a reader never sees half of it. The script
    // stays until the runtime directory goes (mutter ends when its command
    // ends), and holds none of the test's output open.
    script.write(
        "#!/bin/sh\n"
        "exec </dev/null >/dev/null 2>&1\n"
        "printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > \"$XDG_RUNTIME_DIR/x-display.new\"\n"
        "mv \"$XDG_RUNTIME_DIR/x-display.new\" \"$XDG_RUNTIME_DIR/x-display\"\n"
        "while [ -e \"$XDG_RUNTIME_DIR/x-display\" ]; do sleep 1; done\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QProcessEnvironment WaylandCompositor::xClientEnvironment() const
{
    if (m_socket.isEmpty())
        return {};
    QFile report(m_runtime.path() + QStringLiteral("/x-display"));
    QElapsedTimer waited;
    waited.start();
    while (!report.exists() && waited.elapsed() < 10000 && m_process.state() == QProcess::Running)
        QThread::msleep(20);
    if (!report.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromLocal8Bit(report.readAll()).split(QLatin1Char('\n'));
    if (lines.value(0).isEmpty())
        return {};
    QProcessEnvironment environment = clientEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), lines.value(0));
    if (!lines.value(1).isEmpty())
        environment.insert(QStringLiteral("XAUTHORITY"), lines.value(1));
    return environment;
}

WaylandCompositor::~WaylandCompositor()
{
    stopChild(m_process);
}

QProcessEnvironment WaylandCompositor::clientEnvironment() const
{
    QProcessEnvironment environment = compositorEnvironment(m_runtime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    for (const char* name :
         {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_WAYLAND_FORCE_DPI"})
        environment.remove(QLatin1String(name));
    return environment;
}
