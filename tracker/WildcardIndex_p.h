// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_WILDCARDINDEX_P_H
#define ZELVAN_WILDCARDINDEX_P_H

#include "WildcardPattern_p.h"

#include <QStringView>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Zelvan::Tracking {

class IDataFiller;

// The Wildcard records of a registry, in its order (by key; among equal keys
// the one registered last first), laid out for an event to walk: entries and
// their patterns' tokens each in one array, so that a walk over a hundred
// thousand of them reads memory in order. The registry's share in each
// filler stays with its record in the registry, which the index is always
// changed and copied with. Copies share the arrays until one is changed.
class WildcardIndex {
public:
    // Puts a record in before those with an equal key.
    void insert(const std::string& key, IDataFiller* filler, const WildcardPattern& pattern);
    // Takes out the records of key; allocates nothing once the index is its
    // own (detach).
    void remove(const std::string& key);
    // Makes the arrays this index's own, so that removing allocates nothing.
    void detach();

    std::size_t size() const { return m_data ? m_data->entries.size() : 0; }
    // The first record whose key is not before key, and the first after it.
    std::size_t lowerBound(const std::string& key) const;
    std::size_t upperBound(const std::string& key) const;

    IDataFiller* filler(std::size_t record) const { return m_data->entries[record].filler; }
    bool matches(std::size_t record, QStringView name) const;

private:
    struct Entry {
        IDataFiller* filler;
        std::uint32_t firstToken;
        std::uint32_t tokenCount;
        WildcardPattern::Shape shape;
    };
    struct Data {
        std::vector<std::string> keys; // beside the entries, in the same order
        std::vector<Entry> entries;
        std::vector<WildcardPattern::Token> tokens;
        std::vector<WildcardPattern::Range> ranges;
        std::size_t unusedTokens = 0; // of records taken out
    };

    Data& own();

    std::shared_ptr<Data> m_data;
};

} // namespace Zelvan::Tracking

#endif
