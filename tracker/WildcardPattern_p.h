// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_WILDCARDPATTERN_P_H
#define ZELVAN_WILDCARDPATTERN_P_H

#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

namespace Zelvan::Tracking {

// A UTF-8 wildcard pattern, read once, matched against whole names with case:
// "*" is any run of characters, "?" one character, "[...]" one character of
// a set ("^" first negates it, a "]" first is a member, "a-z" a range, a
// reversed range counts as if in order), and every other character stands
// for itself, the backslash included. A pattern that QRegExp's wildcards find
// invalid (a "[" never closed, a "]" outside a set) never matches.
// Characters are UTF-16 code units, as in QString.
class WildcardPattern {
public:
    struct Range {
        char16_t low;
        char16_t high;
    };
    // Eight bytes, one per character of most patterns. A set's ranges are at
    // ranges + first: first a count (setSize), then the ranges themselves.
    struct Token {
        enum Kind : std::uint8_t { Star, Any, Char, Set } kind;
        bool negated;        // a set's
        char16_t c;          // a character's
        std::uint32_t first; // a set's ranges
    };
    // What the matching needs to know of the tokens besides themselves.
    struct Shape {
        std::uint32_t leastLength = 0; // characters that any match takes
        std::uint32_t head = 0;        // tokens before the first star
        std::uint32_t tail = 0;        // tokens after the last star
        bool valid = true;
        bool matchesAll = false; // nothing but stars
    };

    explicit WildcardPattern(const std::string& pattern);

    bool isValid() const { return m_shape.valid; }
    bool matches(QStringView name) const
    {
        return mayMatch(m_tokens.data(), m_tokens.size(), m_shape, name) &&
               matchTokens(m_tokens.data(), m_tokens.size(), m_ranges.data(), m_shape, name);
    }

    const std::vector<Token>& tokens() const { return m_tokens; }
    const std::vector<Range>& ranges() const { return m_ranges; }
    const Shape& shape() const { return m_shape; }

    // The number of ranges of the set that starts at ranges[first].
    static std::uint32_t setSize(const Range* ranges, std::uint32_t first)
    {
        return std::uint32_t{ranges[first].low} | std::uint32_t{ranges[first].high} << 16;
    }

    // False only where name cannot match: shorter than any match, or not
    // beginning or ending with the pattern's first or last character. Most
    // names are settled here, without a call.
    static bool mayMatch(const Token* tokens, std::size_t count, const Shape& shape,
                         QStringView name)
    {
        if (!shape.valid || name.size() < static_cast<qsizetype>(shape.leastLength))
            return false;
        if (name.isEmpty()) // no characters to take: any match is stars alone
            return true;
        const auto settles = [](const Token& token, QChar c) {
            return token.kind == Token::Char && token.c != c.unicode();
        };
        return !(shape.head > 0 && settles(tokens[0], name.front())) &&
               !(shape.tail > 0 && settles(tokens[count - 1], name.back()));
    }

    // The matching itself, for tokens wherever they are kept, with the ranges
    // that their sets' first fields point into.
    static bool matchTokens(const Token* tokens, std::size_t count, const Range* ranges,
                            const Shape& shape, QStringView name);

private:
    std::vector<Token> m_tokens;
    std::vector<Range> m_ranges;
    Shape m_shape;
};

} // namespace Zelvan::Tracking

#endif
