// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "ReferenceWildcard.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

struct Token {
    enum Kind { Star, Any, Set, Literal } kind;
    QChar literal;
    bool negated = false;
    std::vector<std::pair<QChar, QChar>> ranges;

    bool accepts(QChar c) const
    {
        switch (kind) {
        case Any:
            return true;
        case Literal:
            return c == literal;
        case Set: {
            bool member = false;
            for (const auto& [low, high] : ranges)
                member = member || (low <= c && c <= high);
            return member != negated;
        }
        case Star:
            break;
        }
        return false;
    }
};

std::optional<std::vector<Token>> parse(const QString& pattern)
{
    std::vector<Token> tokens;
    const int length = pattern.size();
    int i = 0;
    while (i < length) {
        const QChar c = pattern.at(i++);
        if (c == u'*') {
            tokens.push_back({Token::Star, {}, false, {}});
        } else if (c == u'?') {
            tokens.push_back({Token::Any, {}, false, {}});
        } else if (c == u']') {
            return std::nullopt;
        } else if (c != u'[') {
            tokens.push_back({Token::Literal, c, false, {}});
        } else {
            Token set{Token::Set, {}, false, {}};
            if (i < length && pattern.at(i) == u'^') {
                set.negated = true;
                ++i;
            }
            std::vector<QChar> members;
            if (i < length && pattern.at(i) == u']')
                members.push_back(pattern.at(i++));
            while (i < length && pattern.at(i) != u']')
                members.push_back(pattern.at(i++));
            if (i == length)
                return std::nullopt;
            ++i;
            for (std::size_t m = 0; m < members.size(); ++m) {
                if (m + 2 < members.size() && members[m + 1] == u'-') {
                    QChar low = members[m];
                    QChar high = members[m + 2];
                    if (high < low)
                        std::swap(low, high);
                    set.ranges.emplace_back(low, high);
                    m += 2;
                } else {
                    set.ranges.emplace_back(members[m], members[m]);
                }
            }
            tokens.push_back(set);
        }
    }
    return tokens;
}

} // namespace

bool referenceWildcardMatch(const QString& pattern, const QString& name)
{
    const std::optional<std::vector<Token>> tokens = parse(pattern);
    if (!tokens)
        return false;
    // matched[j]: the tokens so far match the first j characters of name.
    const int length = name.size();
    std::vector<char> matched(static_cast<std::size_t>(length) + 1, 0);
    matched[0] = 1;
    for (const Token& token : *tokens) {
        std::vector<char> next(matched.size(), 0);
        for (int j = 0; j <= length; ++j) {
            if (token.kind == Token::Star)
                next[j] = static_cast<char>(matched[j] || (j > 0 && next[j - 1]));
            else
                next[j] =
                    static_cast<char>(j > 0 && matched[j - 1] && token.accepts(name.at(j - 1)));
        }
        matched = std::move(next);
    }
    return matched[length];
}
