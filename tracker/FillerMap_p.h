// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_FILLERMAP_P_H
#define ZELVAN_FILLERMAP_P_H

#include "FillerKeyMatchingMethod.h"
#include "IDataFiller.h"
#include "WildcardPattern_p.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zelvan::Tracking {

// Asks for memory that is read soon, where the compiler can.
inline void readSoon(const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}

// A tracker's registry: every record once, Exact and Wildcard alike, in the
// order events run them: by key, as std::string orders texts, and among
// equal keys the one registered last first. A Wildcard key's pattern is read
// once, when it is registered.
//
// The records of each method lie in order in chunks of at most a hundred or
// so, each chunk holding its records, their keys and their patterns' tokens
// side by side: an event walks the Wildcard chunks in order, reading memory
// as it lies, and finds the records under its own name by key; the Exact
// records of other names are never visited. A registration goes into the one
// chunk where its key belongs (splitting it when full), a removal writes the
// chunks of its key anew without the removed records, so neither costs more
// than a chunk and a search, whatever order the keys come in. Keys that come
// shuffled leave chunks half full and scattered; the Wildcard chunks are laid
// out anew once they have been cut often enough, so that the walk reads as
// much memory in order as after keys in order, at a few copies a record.
//
// Copies share the chunks until one is changed, and a change copies only the
// chunks it changes: an event keeps the registry it began with, and copies on
// several threads may be read at the same time.
class FillerMap {
public:
    // Adds a record for filler under key before those with an equal key;
    // Wildcard keys are read as patterns here. Anything that may fail comes
    // before the map changes: a failure leaves it as it was.
    void insert(const std::string& key, const std::shared_ptr<IDataFiller>& filler,
                FillerKeyMatchingMethod method);
    // Removes every record whose key is key, whatever its method, and with it
    // the map's share in its filler. A failure leaves the map as it was.
    void remove(const std::string& key);

    std::size_t size() const;

    // Whether the map holds to its invariants: no empty or overfull chunk,
    // keys in order within and across chunks, equal keys the latest first,
    // each record in its method's list with its key and tokens inside its
    // chunk, a chunk's key bytes its keys' and its dead ones, no more than half dead, every
    // sequence below the next, the size the records' count. Where it does not, why, in why.
    bool verify(std::string* why = nullptr) const;

    // Calls run(filler) for every record that runs for the event name, in
    // order: an Exact one whose key is name, a Wildcard one whose pattern
    // matches it. The name is converted for the patterns once, and only if a
    // pattern is tried.
    template <typename Run>
    void forEachMatch(const std::string& name, const Run& run) const;

private:
    // One record in its chunk: the registry's share in the filler, how its
    // key matches, and where its key lies.
    struct Step {
        std::shared_ptr<IDataFiller> filler;
        FillerKeyMatchingMethod method;
        std::uint32_t rangeCount; // its pattern's sets' ranges
        std::uint64_t sequence;   // greater for a later registration
        std::uint32_t keyAt;      // the key, in the chunk's keys
        std::uint32_t keyLength;
    };
    // A record's pattern, read from a Wildcard key when it was registered:
    // where its tokens lie among the chunk's, and its shape. Beside the steps,
    // so that a walk reads little more than the patterns.
    struct Pattern {
        std::uint32_t firstToken = 0;
        std::uint32_t tokenCount = 0;
        WildcardPattern::Shape shape;
    };
    struct Chunk {
        std::vector<Step> steps;       // in order
        std::vector<Pattern> patterns; // the steps', in the same order
        std::vector<char> keys;
        std::vector<WildcardPattern::Token> tokens;
        std::vector<WildcardPattern::Range> ranges;
        // Key bytes of records removed in place, which no step points at
        // any more: the chunk is written anew before they are half its keys.
        std::size_t deadKeyBytes = 0;

        std::string_view key(std::size_t step) const
        {
            return std::string_view(keys.data() + steps[step].keyAt, steps[step].keyLength);
        }
        bool matches(std::size_t step, const QString& name) const
        {
            return patternMatches(patterns[step], tokens.data(), ranges.data(), name);
        }
        // The same over a chunk's arrays, for a walk that holds them already.
        static bool patternMatches(const Pattern& pattern, const WildcardPattern::Token* tokens,
                                   const WildcardPattern::Range* ranges, const QString& name)
        {
            const WildcardPattern::Token* const first = tokens + pattern.firstToken;
            return WildcardPattern::mayMatch(first, pattern.tokenCount, pattern.shape, name) &&
                   WildcardPattern::matchTokens(first, pattern.tokenCount, ranges, pattern.shape,
                                                name);
        }
    };
    // Never empty ones; a chunk that more than one map holds is never changed.
    using Chunks = std::vector<std::shared_ptr<Chunk>>;
    // A place among the records of one method: a chunk and a step in it.
    struct Place {
        std::size_t chunk;
        std::size_t step;
        bool operator==(const Place& other) const
        {
            return chunk == other.chunk && step == other.step;
        }
        bool operator!=(const Place& other) const { return !(*this == other); }
    };
    struct Data {
        Chunks exact; // Exact records, and those of any other method
        Chunks wildcard;
        std::uint64_t nextSequence = 0;
        std::size_t size = 0;
        std::size_t wildcardCuts = 0; // chunks cut in half since the last layout
    };

    // The first place whose key is not before key; from there, the first
    // whose key is not key (the records under a key are visited anyway).
    static Place lowerBound(const Chunks& chunks, std::string_view key);
    static Place endOfKey(const Chunks& chunks, Place from, std::string_view key);
    static bool holds(const Chunks& chunks, std::string_view key);
    static void advance(const Chunks& chunks, Place& place);
    static Place end(const Chunks& chunks) { return {chunks.size(), 0}; }

    struct Source;
    static Source sourceOf(const Chunk& chunk, std::size_t step);
    static void makeRoomIn(Chunk& chunk, std::size_t steps, std::size_t keyBytes,
                           std::size_t tokens, std::size_t ranges);
    static void write(Chunk& chunk, std::size_t place, const Source& source);
    static std::shared_ptr<Chunk> rebuilt(const Chunk& from, std::size_t first, std::size_t last,
                                          const Source* added, std::size_t addedAt,
                                          std::optional<std::string_view> without);
    struct Room;
    // Whether the chunk the record went into was cut in half.
    static bool insertInto(Chunks& chunks, const Source& added);
    // The records of chunks, in new chunks in order, as full as a layout leaves them.
    static Chunks laidOut(const Chunks& chunks);
    // The records under key taken out of one method's chunks: the range of
    // chunks that held them, [first, last], and for each the steps it loses,
    // whether it loses them in place, and the chunk written anew in its
    // stead (none where it goes, or where it changes in place).
    struct Span {
        std::size_t from;
        std::size_t to;
        bool inPlace;
    };
    struct Removal {
        std::size_t first = 0;
        std::size_t last = 0;
        std::vector<Span> spans;
        Chunks fresh;
        std::size_t removed = 0;
        std::size_t inPlace = 0; // of the removed records
    };
    // What a removal lets go once the map is whole again.
    using Replaced = Chunks;
    using Released = std::vector<Step>;
    static Removal removalFrom(const Chunks& chunks, const std::string& key);
    static void eraseInPlace(Chunk& chunk, std::size_t from, std::size_t to,
                             Released& released) noexcept;
    // Puts a removal in place; the chunks it replaces go to replaced and the
    // fillers of records removed in place to released (both have room for
    // them), so that they are let go once the map is whole again.
    static void commit(Chunks& chunks, Removal& removal, Replaced& replaced,
                       Released& released) noexcept;

    Data& own();

    std::shared_ptr<Data> m_data;
};

template <typename Run>
void FillerMap::forEachMatch(const std::string& name, const Run& run) const
{
    if (!m_data)
        return;
    const Data& data = *m_data;
    // Every Wildcard record is tried: the name is converted once, if there is one.
    const QString qtName = data.wildcard.empty() ? QString() : QString::fromStdString(name);
    const auto walk = [&](const Place& from, const Place& to) {
        for (std::size_t c = from.chunk; c < data.wildcard.size() && c <= to.chunk; ++c) {
            const Chunk& chunk = *data.wildcard[c];
            if (c + 1 < data.wildcard.size()) {
                const Chunk& next = *data.wildcard[c + 1];
                readSoon(next.patterns.data());
                readSoon(next.tokens.data());
            }
            if (c + 2 < data.wildcard.size())
                readSoon(data.wildcard[c + 2].get());
            const Pattern* const patterns = chunk.patterns.data();
            const WildcardPattern::Token* const tokens = chunk.tokens.data();
            const WildcardPattern::Range* const ranges = chunk.ranges.data();
            const std::size_t first = c == from.chunk ? from.step : 0;
            const std::size_t last = c == to.chunk ? to.step : chunk.steps.size();
            for (std::size_t s = first; s < last; ++s) {
                // Tokens lie in the order records came into the chunk.
                if (s + 16 < last)
                    readSoon(tokens + patterns[s + 16].firstToken);
                if (Chunk::patternMatches(patterns[s], tokens, ranges, qtName))
                    run(*chunk.steps[s].filler);
            }
        }
    };

    // The Wildcard records before the name's own; the records under the name
    // itself, of both methods, the one registered last first; the Wildcard
    // records after them.
    const std::string_view wanted(name);
    const Place wildcardFirst = lowerBound(data.wildcard, wanted);
    const Place wildcardLast = endOfKey(data.wildcard, wildcardFirst, wanted);
    walk({0, 0}, wildcardFirst);
    Place exact = lowerBound(data.exact, wanted);
    const Place exactLast = endOfKey(data.exact, exact, wanted);
    Place wildcard = wildcardFirst;
    while (exact != exactLast || wildcard != wildcardLast) {
        const Step* exactStep =
            exact != exactLast ? &data.exact[exact.chunk]->steps[exact.step] : nullptr;
        const Step* wildcardStep = wildcard != wildcardLast
                                       ? &data.wildcard[wildcard.chunk]->steps[wildcard.step]
                                       : nullptr;
        if (exactStep && (!wildcardStep || exactStep->sequence > wildcardStep->sequence)) {
            if (exactStep->method == Exact)
                run(*exactStep->filler);
            advance(data.exact, exact);
        } else {
            const Chunk& chunk = *data.wildcard[wildcard.chunk];
            if (chunk.matches(wildcard.step, qtName))
                run(*wildcardStep->filler);
            advance(data.wildcard, wildcard);
        }
    }
    walk(wildcardLast, end(data.wildcard));
}

} // namespace Zelvan::Tracking

#endif
