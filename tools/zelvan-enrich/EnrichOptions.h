// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_ENRICHOPTIONS_H
#define ZELVAN_ENRICHOPTIONS_H

#include <zelvan/ParamMap.h>

#include <QStringList>

#include <string>
#include <vector>

// What the command line asks for.
struct EnrichOptions {
    std::vector<std::string> events;
    Zelvan::Tracking::ParamMap params;
    std::string pattern = "*";
    bool pretty = false;
    // A consent record's settings file (INI); empty: no consent filter.
    QString consentFile;
};

// The outcome of reading the command line: options to run with, or text to
// print and the exit status to end with (help, version, or an error).
struct ParsedCommandLine {
    EnrichOptions options;
    bool finished = false;
    int exitStatus = 0;
    QString output;
    QString error;
};

ParsedCommandLine parseCommandLine(const QStringList& arguments);

#endif
