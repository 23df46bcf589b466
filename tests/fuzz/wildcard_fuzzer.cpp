// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

// Arbitrary bytes as a pattern and a name: the library's wildcard matching
// never crashes and agrees with QRegExp's and with the reference matcher.

#include "QRegExpWildcard.h"
#include "ReferenceWildcard.h"
#include "WildcardPattern_p.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte says where the pattern ends and the name begins.
    const std::size_t split = 1 + data[0] % size;
    const std::string pattern(reinterpret_cast<const char*>(data) + 1, split - 1);
    const std::string name(reinterpret_cast<const char*>(data) + split, size - split);

    const QString qtName = QString::fromStdString(name);
    const QString qtPattern = QString::fromStdString(pattern);
    const Zelvan::Tracking::WildcardPattern compiled(pattern);
    const bool library = compiled.matches(qtName);
    const bool qregexp = qregexpWildcardMatch(qtPattern, qtName);
    const bool reference = referenceWildcardMatch(qtPattern, qtName);
    if (library != qregexp || library != reference ||
        compiled.isValid() != qregexpWildcardValid(qtPattern)) {
        std::fprintf(stderr, "pattern '%s' on name '%s': library %d, QRegExp %d, reference %d\n",
                     pattern.c_str(), name.c_str(), library, qregexp, reference);
        std::abort();
    }
    return 0;
}
