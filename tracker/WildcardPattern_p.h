// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_WILDCARDPATTERN_P_H
#define ZELVAN_WILDCARDPATTERN_P_H

#include <QString>

#include <string>

namespace Zelvan::Tracking {

// Whether a UTF-8 wildcard pattern matches the whole of name, with case: "*"
// is any run of characters, "?" one character, "[...]" one character of a set
// written as in QRegExp, and everything else, the backslash included, stands
// for itself. A pattern that QRegExp finds invalid (an unmatched "[" or "]")
// never matches. The pattern is compiled afresh on each call.
bool wildcardMatches(const std::string& pattern, const QString& name);

} // namespace Zelvan::Tracking

#endif
