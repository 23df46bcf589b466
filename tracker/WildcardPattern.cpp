// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WildcardPattern.h"

#include "FillerKeyMatchingMethod.h"

#include <QRegExp>

namespace Zelvan::Tracking {

namespace {

// QRegExp::Wildcard lets a backslash escape the character after it, so "a\b"
// would not match the text a\b. Outside a set, each backslash becomes the set
// "[\]", which QRegExp reads as one literal backslash. Sets are skipped the way
// QRegExp scans them: "[", an optional "^", an optional leading "]", then up
// to the next "]"; inside them QRegExp already takes a backslash literally.
QString withLiteralBackslashes(const QString& pattern)
{
    const QChar backslash(u'\\');
    if (!pattern.contains(backslash))
        return pattern;

    QString result;
    result.reserve(pattern.size() + 8);
    const int length = pattern.size();
    int i = 0;
    while (i < length) {
        const QChar c = pattern.at(i++);
        if (c == backslash) {
            result += QLatin1String("[\\]");
            continue;
        }
        result += c;
        if (c != u'[')
            continue;
        if (i < length && pattern.at(i) == u'^')
            result += pattern.at(i++);
        if (i < length && pattern.at(i) == u']')
            result += pattern.at(i++);
        while (i < length && pattern.at(i) != u']')
            result += pattern.at(i++);
    }
    return result;
}

} // namespace

bool wildcardMatches(const std::string& pattern, const QString& name)
{
    const QRegExp regExp(withLiteralBackslashes(QString::fromStdString(pattern)), Qt::CaseSensitive,
                         QRegExp::Wildcard);
    return regExp.exactMatch(name);
}

bool isValidWildcardPattern(const std::string& pattern)
{
    return QRegExp(withLiteralBackslashes(QString::fromStdString(pattern)), Qt::CaseSensitive,
                   QRegExp::Wildcard)
        .isValid();
}

} // namespace Zelvan::Tracking
