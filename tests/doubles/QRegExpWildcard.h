// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_QREGEXPWILDCARD_H
#define ZELVAN_TESTS_QREGEXPWILDCARD_H

#include <QString>

// QRegExp's own wildcard matching, which the library's matcher follows, with
// the one rule where the library differs: a backslash outside a set stands
// for itself (QRegExp::Wildcard would let it escape the next character).
bool qregexpWildcardMatch(const QString& pattern, const QString& name);
bool qregexpWildcardValid(const QString& pattern);

#endif
