// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_REFERENCEWILDCARD_H
#define ZELVAN_TESTS_REFERENCEWILDCARD_H

#include <QString>

// A plain matcher written from the pattern rules alone, to check the
// library's against: "*" any run, "?" one character, "[...]" a set ("^"
// first negates, a "]" right after the opening or the "^" is a member,
// "a-z" a range, reversed ranges count as if in order), every other
// character itself, the backslash included. A pattern with a "[" that is
// never closed, or a "]" outside a set, is invalid and matches nothing.
// Characters are UTF-16 code units, as in QString.
bool referenceWildcardMatch(const QString& pattern, const QString& name);

#endif
