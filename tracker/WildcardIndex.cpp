// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WildcardIndex_p.h"

#include <algorithm>
#include <utility>

namespace Zelvan::Tracking {

namespace {

// A token whose set's ranges, found in `from`, are copied to the end of `to`.
WildcardPattern::Token ownRanges(WildcardPattern::Token token,
                                 const std::vector<WildcardPattern::Range>& from,
                                 std::vector<WildcardPattern::Range>& to)
{
    if (token.kind == WildcardPattern::Token::Set) {
        const auto first = from.begin() + token.first;
        token.first = static_cast<std::uint32_t>(to.size());
        to.insert(to.end(), first, first + token.count);
    }
    return token;
}

} // namespace

WildcardIndex::Data& WildcardIndex::own()
{
    if (!m_data)
        m_data = std::make_shared<Data>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

void WildcardIndex::detach()
{
    if (m_data)
        own();
}

std::size_t WildcardIndex::lowerBound(const std::string& key) const
{
    if (!m_data)
        return 0;
    const std::vector<std::string>& keys = m_data->keys;
    return static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
}

std::size_t WildcardIndex::upperBound(const std::string& key) const
{
    if (!m_data)
        return 0;
    const std::vector<std::string>& keys = m_data->keys;
    return static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), key) - keys.begin());
}

bool WildcardIndex::matches(std::size_t record, QStringView name) const
{
    const Entry& entry = m_data->entries[record];
    return WildcardPattern::matchTokens(m_data->tokens.data() + entry.firstToken, entry.tokenCount,
                                        m_data->ranges.data(), entry.shape, name);
}

// Everything that may fail is done aside, on a copy or in reserved room:
// an index that cannot take the record is left as it was.
void WildcardIndex::insert(const std::string& key, IDataFiller* filler,
                           const WildcardPattern& pattern)
{
    Data next;
    Data* data = nullptr;
    // Records taken out leave their tokens behind; once they are the greater
    // part, the arrays are written anew without them.
    if (m_data && m_data->unusedTokens > m_data->tokens.size() / 2) {
        next.keys = m_data->keys;
        next.entries.reserve(m_data->entries.size() + 1);
        for (Entry entry : m_data->entries) {
            const auto* token = m_data->tokens.data() + entry.firstToken;
            entry.firstToken = static_cast<std::uint32_t>(next.tokens.size());
            for (std::uint32_t t = 0; t < entry.tokenCount; ++t, ++token)
                next.tokens.push_back(ownRanges(*token, m_data->ranges, next.ranges));
            next.entries.push_back(entry);
        }
        data = &next;
    } else {
        data = &own();
    }

    const std::vector<WildcardPattern::Token>& tokens = pattern.tokens();
    const std::vector<WildcardPattern::Range>& ranges = pattern.ranges();
    std::string keyCopy = key;
    data->keys.reserve(data->keys.size() + 1);
    data->entries.reserve(data->entries.size() + 1);
    data->tokens.reserve(data->tokens.size() + tokens.size());
    data->ranges.reserve(data->ranges.size() + ranges.size());

    // From here on nothing allocates.
    const auto firstToken = static_cast<std::uint32_t>(data->tokens.size());
    for (const WildcardPattern::Token& token : tokens)
        data->tokens.push_back(ownRanges(token, ranges, data->ranges));
    const std::size_t at = static_cast<std::size_t>(
        std::lower_bound(data->keys.begin(), data->keys.end(), key) - data->keys.begin());
    data->keys.insert(data->keys.begin() + static_cast<std::ptrdiff_t>(at), std::move(keyCopy));
    data->entries.insert(
        data->entries.begin() + static_cast<std::ptrdiff_t>(at),
        Entry{filler, firstToken, static_cast<std::uint32_t>(tokens.size()), pattern.shape()});
    if (data == &next)
        m_data = std::make_shared<Data>(std::move(next));
}

void WildcardIndex::remove(const std::string& key)
{
    if (!m_data)
        return;
    const std::size_t from = lowerBound(key);
    const std::size_t to = upperBound(key);
    if (from == to)
        return;
    Data& data = own();
    for (std::size_t i = from; i < to; ++i)
        data.unusedTokens += data.entries[i].tokenCount;
    data.keys.erase(data.keys.begin() + static_cast<std::ptrdiff_t>(from),
                    data.keys.begin() + static_cast<std::ptrdiff_t>(to));
    data.entries.erase(data.entries.begin() + static_cast<std::ptrdiff_t>(from),
                       data.entries.begin() + static_cast<std::ptrdiff_t>(to));
}

} // namespace Zelvan::Tracking
