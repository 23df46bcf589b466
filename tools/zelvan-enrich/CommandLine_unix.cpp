// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "CommandLine.h"

#include <QTextCodec>

QString invalidArgument(int argc, char** argv)
{
    QTextCodec* utf8 = QTextCodec::codecForMib(106);
    for (int i = 0; i < argc; ++i) {
        QTextCodec::ConverterState state;
        const QByteArray bytes(argv[i]);
        utf8->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars > 0 || state.remainingChars > 0)
            return QString::fromUtf8(bytes);
    }
    return QString();
}

QStringList textArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    return arguments;
}
