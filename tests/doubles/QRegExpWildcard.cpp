// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "QRegExpWildcard.h"

#include <QRegExp>

namespace {

// Where the set that opens at `open` ends, scanned the way QRegExp scans it:
// "[", an optional "^", an optional leading "]", then up to and with the next
// "]". An unclosed set runs to the end of the pattern.
int setEnd(const QString& pattern, int open)
{
    const int length = pattern.size();
    int i = open + 1;
    if (i < length && pattern.at(i) == u'^')
        ++i;
    if (i < length && pattern.at(i) == u']')
        ++i;
    while (i < length && pattern.at(i) != u']')
        ++i;
    return i < length ? i + 1 : length;
}

// Outside a set each backslash becomes the set "[\]", which QRegExp reads as
// one literal backslash; inside a set QRegExp already takes it literally. A
// run of "*" is one "*": QRegExp's cost grows with the square of the stars.
QRegExp wildcard(const QString& pattern)
{
    QString text;
    const int length = pattern.size();
    for (int i = 0; i < length;) {
        const QChar c = pattern.at(i);
        if (c == u'[') {
            const int end = setEnd(pattern, i);
            text += pattern.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'\\')
            text += QLatin1String("[\\]");
        else if (c != u'*' || !text.endsWith(u'*'))
            text += c;
        ++i;
    }
    return QRegExp(text, Qt::CaseSensitive, QRegExp::Wildcard);
}

} // namespace

bool qregexpWildcardMatch(const QString& pattern, const QString& name)
{
    return wildcard(pattern).exactMatch(name);
}

bool qregexpWildcardValid(const QString& pattern)
{
    return wildcard(pattern).isValid();
}
