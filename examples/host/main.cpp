// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// zelvan-example-host [--screenshot FILE [--consent-screenshot FILE]]: with
// --screenshot, chooses every fact through the menu's dialog (and saves a
// picture of it with --consent-screenshot), tracks one event, saves a picture
// of the window and quits.

#include "HostWindow.h"

#include <zelvan/ConsentDialog.h>
#include <zelvan/ConsentPanel.h>

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The user's choice of facts is kept in the settings of this name.
    QCoreApplication::setOrganizationName(QStringLiteral("Zelvan"));
    QCoreApplication::setApplicationName(QStringLiteral("zelvan-example-host"));
    QCommandLineParser parser;
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Saves a screenshot to FILE and quits."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption consentScreenshot(
        QStringLiteral("consent-screenshot"),
        QStringLiteral("With --screenshot, saves a picture of the consent dialog to FILE."),
        QStringLiteral("FILE"));
    parser.addOption(screenshot);
    parser.addOption(consentScreenshot);
    parser.addHelpOption();
    parser.process(application);

    HostWindow window;
    window.show();
    if (!parser.isSet(screenshot))
        return application.exec();

    int status = 1;
    bool consentSaved = !parser.isSet(consentScreenshot);
    // The dialog, as the user answers it: every fact, then OK.
    const auto answer = [&] {
        auto* dialog =
            qobject_cast<Zelvan::Tracking::ConsentDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->panel()->findChild<QPushButton*>(QStringLiteral("allowAll"))->click();
        if (parser.isSet(consentScreenshot))
            consentSaved = dialog->grab().save(parser.value(consentScreenshot));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    QTimer::singleShot(500, [&] {
        QTimer::singleShot(500, answer);
        window.chooseFactsAction()->trigger();
        window.trackEvent();
        QTimer::singleShot(500, [&] {
            const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window.winId());
            const bool saved = picture.save(parser.value(screenshot));
            std::printf("rows=%d saved=%d consent-saved=%d size=%dx%d\n", window.rowCount(), saved,
                        consentSaved, picture.width(), picture.height());
            status = saved && consentSaved && window.rowCount() >= 15 ? 0 : 1;
            application.quit();
        });
    });
    application.exec();
    return status;
}
