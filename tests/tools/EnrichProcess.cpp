// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "EnrichProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <gtest/gtest.h>

Outcome run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome result;
    if (!process.waitForFinished(60000))
        return result;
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
    m_process.terminate();
    m_process.waitForFinished(5000);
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
        config += QStringLiteral("output HEADLESS-%1 mode %2 scale %3\\n")
                      .arg(i + 1)
                      .arg(parts.value(0), parts.value(1));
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

WaylandCompositor::WaylandCompositor(const QString& compositor, const QString& program,
                                     const QStringList& arguments, const QProcessEnvironment& extra)
{
    if (!m_runtime.isValid() || QStandardPaths::findExecutable(compositor).isEmpty())
        return;
    QProcessEnvironment environment = compositorEnvironment(m_runtime.path());
    environment.insert(extra);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(program, arguments);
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

WaylandCompositor::~WaylandCompositor()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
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
