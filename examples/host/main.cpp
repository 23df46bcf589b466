// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// zelvan-example-host [--screenshot FILE]: with --screenshot, tracks one
// event, saves a picture of the screen and quits.

#include "HostWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Saves a screenshot to FILE and quits."),
                                        QStringLiteral("FILE"));
    parser.addOption(screenshot);
    parser.addHelpOption();
    parser.process(application);

    HostWindow window;
    window.show();
    if (!parser.isSet(screenshot))
        return application.exec();

    int status = 1;
    QTimer::singleShot(500, [&] {
        window.trackEvent();
        QTimer::singleShot(500, [&] {
            const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window.winId());
            const bool saved = picture.save(parser.value(screenshot));
            std::printf("rows=%d saved=%d size=%dx%d\n", window.rowCount(), saved, picture.width(),
                        picture.height());
            status = saved && window.rowCount() >= 15 ? 0 : 1;
            application.quit();
        });
    });
    application.exec();
    return status;
}
