// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WildcardPattern_p.h"

#include "FillerKeyMatchingMethod.h"

#include <QRegExp>

namespace Zelvan::Tracking {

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

struct PatternShape {
    int leastLength = 0; // characters that any match takes at least
    bool plain = true;   // no wildcard character: the pattern is its own text
};

// Every character but "*" takes one character of the name, a set one. The
// count stops once it passes `limit`, so that a long pattern costs no more
// than the name is long.
PatternShape shapeOf(const QString& pattern, int limit)
{
    PatternShape shape;
    const int length = pattern.size();
    for (int i = 0; i < length && shape.leastLength <= limit;) {
        const QChar c = pattern.at(i);
        if (c == u'*' || c == u'?' || c == u'[' || c == u']')
            shape.plain = false;
        if (c != u'*')
            ++shape.leastLength;
        i = c == u'[' ? setEnd(pattern, i) : i + 1;
    }
    return shape;
}

// QRegExp::Wildcard lets a backslash escape the character after it, so "a\b"
// would not match the text a\b. Outside a set, each backslash becomes the set
// "[\]", which QRegExp reads as one literal backslash; inside a set QRegExp
// already takes it literally. A run of "*" is one "*": QRegExp's cost grows
// with the square of the stars.
QString regExpText(const QString& pattern)
{
    QString text;
    text.reserve(pattern.size() + 8);
    const int length = pattern.size();
    for (int i = 0; i < length;) {
        const QChar c = pattern.at(i);
        if (c == u'[') {
            const int end = setEnd(pattern, i);
            text += QStringView(pattern).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'\\')
            text += QLatin1String("[\\]");
        else if (c != u'*' || !text.endsWith(u'*'))
            text += c;
        ++i;
    }
    return text;
}

} // namespace

// A pattern that needs more characters than the name has fails before QRegExp
// is built, and one without wildcard characters is compared as text: the cost
// that QRegExp adds is bounded by the name, whatever the pattern's length.
bool wildcardMatches(const std::string& pattern, const QString& name)
{
    const QString text = QString::fromStdString(pattern);
    const PatternShape shape = shapeOf(text, name.size());
    if (shape.leastLength > name.size())
        return false;
    if (shape.plain)
        return text == name;
    return QRegExp(regExpText(text), Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(name);
}

bool isValidWildcardPattern(const std::string& pattern)
{
    return QRegExp(regExpText(QString::fromStdString(pattern)), Qt::CaseSensitive,
                   QRegExp::Wildcard)
        .isValid();
}

} // namespace Zelvan::Tracking
