// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "EnrichOptions.h"

#include <zelvan/FillerKeyMatchingMethod.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

ParsedCommandLine failure(const QString& message)
{
    ParsedCommandLine result;
    result.finished = true;
    result.exitStatus = 2;
    result.error = message;
    return result;
}

ParsedCommandLine finishedWith(const QString& output)
{
    ParsedCommandLine result;
    result.finished = true;
    result.output = output;
    return result;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tracks events through a GeneralZelvanTracker with a "
                       "WorkStationFeaturesFiller registered,\nand prints what the source "
                       "tracker receives: one JSON object per event."));
    const QCommandLineOption event(
        QStringLiteral("event"),
        QStringLiteral("Tracks the event NAME; repeatable. Default: APP_EVERY_START."),
        QStringLiteral("NAME"));
    const QCommandLineOption param(QStringLiteral("param"),
                                   QStringLiteral("Adds KEY=VALUE to every event; repeatable."),
                                   QStringLiteral("KEY=VALUE"));
    const QCommandLineOption only(
        QStringLiteral("only"),
        QStringLiteral("Registers the filler under the wildcard PATTERN instead of \"*\"."),
        QStringLiteral("PATTERN"));
    const QCommandLineOption pretty(QStringLiteral("pretty"), QStringLiteral("Indents the JSON."));
    const QCommandLineOption describe(
        QStringLiteral("describe"),
        QStringLiteral("Lists the keys that the library writes, each with what it is, and exits."));
    const QCommandLineOption consent(
        QStringLiteral("consent"),
        QStringLiteral("Passes the events through a consent filter with the choice saved in\n"
                       "the settings FILE (INI): shows what that choice lets through."),
        QStringLiteral("FILE"));
    parser.addOptions({event, param, only, pretty, describe, consent});
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    if (!parser.parse(arguments))
        return failure(parser.errorText());
    // addHelpOption lists --help-all too (help with Qt's own options).
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        return finishedWith(parser.helpText());
    if (parser.isSet(version))
        return finishedWith(QCoreApplication::applicationName() + QLatin1Char(' ') +
                            QCoreApplication::applicationVersion() + QLatin1Char('\n'));
    if (!parser.positionalArguments().isEmpty())
        return failure(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    ParsedCommandLine result;
    for (const QString& name : parser.values(event)) {
        if (name.isEmpty())
            return failure(QStringLiteral("--event needs a non-empty event name"));
        result.options.events.push_back(name.toStdString());
    }
    if (result.options.events.empty())
        result.options.events.emplace_back("APP_EVERY_START");

    for (const QString& pair : parser.values(param)) {
        const int equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0)
            return failure(
                QStringLiteral("--param '%1' is not KEY=VALUE: it has no '='").arg(pair));
        if (equals == 0)
            return failure(QStringLiteral("--param '%1' has an empty key").arg(pair));
        result.options.params[pair.left(equals).toStdString()] = pair.mid(equals + 1).toStdString();
    }
    if (parser.isSet(only)) {
        const QString pattern = parser.value(only);
        if (pattern.isEmpty())
            return failure(QStringLiteral("--only needs a non-empty pattern"));
        if (!Zelvan::Tracking::isValidWildcardPattern(pattern.toStdString()))
            return failure(
                QStringLiteral("--only '%1' is not a valid wildcard pattern").arg(pattern));
        result.options.pattern = pattern.toStdString();
    }
    result.options.pretty = parser.isSet(pretty);
    if (parser.isSet(consent)) {
        const QString file = parser.value(consent);
        // The settings are read, never written; a file that is not there would
        // read as a choice not made yet, which hides a mistyped name.
        if (file.isEmpty() || !QFileInfo(file).isFile())
            return failure(QStringLiteral("--consent '%1' is not a settings file").arg(file));
        result.options.consentFile = file;
    }

    // Checked like every other mode first: a bad option is no description.
    if (parser.isSet(describe)) {
        QString lines;
        for (const auto& fact :
             Zelvan::Tracking::Fillers::WorkStationFeaturesFiller::describedFacts())
            lines += QStringLiteral("%1: %2\n")
                         .arg(QString::fromUtf8(fact.key), QString::fromUtf8(fact.description));
        return finishedWith(lines);
    }
    return result;
}
