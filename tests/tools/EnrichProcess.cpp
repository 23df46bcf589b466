// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "EnrichProcess.h"

#include <QJsonDocument>
#include <QStandardPaths>
#include <QSysInfo>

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
