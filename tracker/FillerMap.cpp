// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "FillerMap_p.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Zelvan::Tracking {

namespace {

// The most records a chunk holds: a full chunk is split before a record goes
// in. Its records, keys and tokens then fit a few kilobytes.
constexpr std::size_t chunkRecords = 128;

// Keys that come shuffled cut chunks in half, each half lying elsewhere in
// memory, and an event then walks more chunks and more scattered memory than
// after keys in order. Once there have been cuts for half as many chunks as
// there are, the Wildcard chunks are laid out anew, in order, each this full:
// room for a quarter more before the next cut, so that a relayout costs each
// registration a few record copies at most.
constexpr std::size_t laidOutRecords = 96;

std::size_t cutsBeforeRelayout(std::size_t chunks)
{
    return std::max<std::size_t>(16, chunks / 2);
}

// Room for extra more elements, growing by half at least, so that filling an
// array element by element copies each element a bounded number of times.
template <typename T>
void makeRoom(std::vector<T>& array, std::size_t extra)
{
    const std::size_t needed = array.size() + extra;
    if (needed > array.capacity())
        array.reserve(std::max(needed, array.capacity() + array.capacity() / 2));
}

// Where a pattern's ranges begin: at its first set's.
std::uint32_t firstRange(const WildcardPattern::Token* tokens, std::size_t count)
{
    for (std::size_t t = 0; t < count; ++t) {
        if (tokens[t].kind == WildcardPattern::Token::Set)
            return tokens[t].first;
    }
    return 0;
}

} // namespace

// A record's key, pattern and step, as another chunk (or a new pattern) holds
// them, to be written into a chunk.
struct FillerMap::Source {
    std::string_view key;
    const Step* step;       // but where its key lies
    const Pattern* pattern; // but where its tokens lie
    const WildcardPattern::Token* tokens;
    const WildcardPattern::Range* ranges; // at the pattern's first range
};

// What a chunk is made with room for, exactly.
struct FillerMap::Room {
    std::size_t steps = 0;
    std::size_t keyBytes = 0;
    std::size_t tokens = 0;
    std::size_t ranges = 0;

    void add(const Source& source)
    {
        ++steps;
        keyBytes += source.key.size();
        tokens += source.pattern->tokenCount;
        ranges += source.step->rangeCount;
    }
    // A chunk with room for records, and for their keys and patterns at the
    // sizes of these on average.
    std::shared_ptr<Chunk> newChunk(std::size_t records = 0) const
    {
        const auto scaled = [&](std::size_t size) {
            return records > steps && steps ? size / steps * records + size % steps : size;
        };
        auto chunk = std::make_shared<Chunk>();
        chunk->steps.reserve(scaled(steps));
        chunk->patterns.reserve(scaled(steps));
        chunk->keys.reserve(scaled(keyBytes));
        chunk->tokens.reserve(scaled(tokens));
        chunk->ranges.reserve(scaled(ranges));
        return chunk;
    }
};

FillerMap::Data& FillerMap::own()
{
    if (!m_data)
        m_data = std::make_shared<Data>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

std::size_t FillerMap::size() const
{
    return m_data ? m_data->size : 0;
}

FillerMap::Place FillerMap::lowerBound(const Chunks& chunks, std::string_view key)
{
    const auto chunk = std::partition_point(chunks.begin(), chunks.end(), [key](const auto& c) {
        return c->key(c->steps.size() - 1) < key;
    });
    if (chunk == chunks.end())
        return end(chunks);
    std::size_t low = 0;
    std::size_t high = (*chunk)->steps.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if ((*chunk)->key(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    return {static_cast<std::size_t>(chunk - chunks.begin()), low};
}

FillerMap::Place FillerMap::endOfKey(const Chunks& chunks, Place from, std::string_view key)
{
    while (from != end(chunks) && chunks[from.chunk]->key(from.step) == key)
        advance(chunks, from);
    return from;
}

bool FillerMap::holds(const Chunks& chunks, std::string_view key)
{
    const Place first = lowerBound(chunks, key);
    return first != end(chunks) && chunks[first.chunk]->key(first.step) == key;
}

void FillerMap::advance(const Chunks& chunks, Place& place)
{
    if (++place.step == chunks[place.chunk]->steps.size()) {
        ++place.chunk;
        place.step = 0;
    }
}

// Room in a chunk for more records of so many key bytes, tokens and ranges.
void FillerMap::makeRoomIn(Chunk& chunk, std::size_t steps, std::size_t keyBytes,
                           std::size_t tokens, std::size_t ranges)
{
    constexpr std::size_t most = std::numeric_limits<std::uint32_t>::max();
    if (keyBytes > most - chunk.keys.size() || tokens > most - chunk.tokens.size() ||
        ranges > most - chunk.ranges.size())
        throw std::length_error("a registry key or pattern too long");
    makeRoom(chunk.steps, steps);
    makeRoom(chunk.patterns, steps);
    makeRoom(chunk.keys, keyBytes);
    makeRoom(chunk.tokens, tokens);
    makeRoom(chunk.ranges, ranges);
}

// Writes a record into a chunk, its step at place; room is made before, so
// nothing here allocates or fails.
void FillerMap::write(Chunk& chunk, std::size_t place, const Source& source)
{
    Step step = *source.step;
    step.keyAt = static_cast<std::uint32_t>(chunk.keys.size());
    step.keyLength = static_cast<std::uint32_t>(source.key.size());
    Pattern pattern = *source.pattern;
    pattern.firstToken = static_cast<std::uint32_t>(chunk.tokens.size());
    chunk.keys.insert(chunk.keys.end(), source.key.begin(), source.key.end());
    const std::uint32_t from = firstRange(source.tokens, pattern.tokenCount);
    const auto rangesAt = static_cast<std::uint32_t>(chunk.ranges.size());
    for (std::uint32_t t = 0; t < pattern.tokenCount; ++t) {
        WildcardPattern::Token token = source.tokens[t];
        if (token.kind == WildcardPattern::Token::Set)
            token.first = token.first - from + rangesAt;
        chunk.tokens.push_back(token);
    }
    chunk.ranges.insert(chunk.ranges.end(), source.ranges, source.ranges + step.rangeCount);
    chunk.steps.insert(chunk.steps.begin() + static_cast<std::ptrdiff_t>(place), std::move(step));
    chunk.patterns.insert(chunk.patterns.begin() + static_cast<std::ptrdiff_t>(place), pattern);
}

FillerMap::Source FillerMap::sourceOf(const Chunk& chunk, std::size_t step)
{
    const Pattern& pattern = chunk.patterns[step];
    const WildcardPattern::Token* tokens = chunk.tokens.data() + pattern.firstToken;
    return {chunk.key(step), &chunk.steps[step], &pattern, tokens,
            chunk.ranges.data() + firstRange(tokens, pattern.tokenCount)};
}

// A new chunk with the records [first, last) of from, but those under
// without, and the record added (if any) in its place among them: everything
// exactly sized, made aside.
std::shared_ptr<FillerMap::Chunk> FillerMap::rebuilt(const Chunk& from, std::size_t first,
                                                     std::size_t last, const Source* added,
                                                     std::size_t addedAt,
                                                     std::optional<std::string_view> without)
{
    Room room;
    for (std::size_t step = first; step < last; ++step) {
        if (!without || from.key(step) != *without)
            room.add(sourceOf(from, step));
    }
    if (added)
        room.add(*added);
    std::shared_ptr<Chunk> chunk = room.newChunk();
    for (std::size_t step = first; step <= last; ++step) {
        if (added && step == addedAt)
            write(*chunk, chunk->steps.size(), *added);
        if (step < last && (!without || from.key(step) != *without))
            write(*chunk, chunk->steps.size(), sourceOf(from, step));
    }
    return chunk;
}

bool FillerMap::insertInto(Chunks& chunks, const Source& added)
{
    Place at = lowerBound(chunks, added.key);
    makeRoom(chunks, 1);
    if (chunks.empty()) {
        chunks.push_back(rebuilt(Chunk(), 0, 0, &added, 0, std::nullopt));
        return false;
    }
    if (at == end(chunks))
        at = {chunks.size() - 1, chunks.back()->steps.size()};
    std::shared_ptr<Chunk>& chunk = chunks[at.chunk];
    const auto place = static_cast<std::ptrdiff_t>(at.chunk);
    if (chunk->steps.size() < chunkRecords && chunk.use_count() == 1) {
        makeRoomIn(*chunk, 1, added.key.size(), added.pattern->tokenCount, added.step->rangeCount);
        write(*chunk, at.step, added);
        return false;
    }
    if (chunk->steps.size() < chunkRecords) {
        // Shared with a copy of the map: this one gets a chunk of its own.
        chunk = rebuilt(*chunk, 0, chunk->steps.size(), &added, at.step, std::nullopt);
        return false;
    }
    // A full chunk is split: after its last record a new chunk begins (keys
    // that come in order fill chunks whole); elsewhere it is cut in half.
    if (at.step == chunk->steps.size()) {
        auto next = rebuilt(Chunk(), 0, 0, &added, 0, std::nullopt);
        chunks.insert(chunks.begin() + place + 1, std::move(next));
        return false;
    }
    const std::size_t half = chunk->steps.size() / 2;
    const bool low = at.step <= half;
    auto lower = rebuilt(*chunk, 0, half, low ? &added : nullptr, at.step, std::nullopt);
    auto upper =
        rebuilt(*chunk, half, chunk->steps.size(), low ? nullptr : &added, at.step, std::nullopt);
    chunk = std::move(lower);
    chunks.insert(chunks.begin() + place + 1, std::move(upper));
    return true;
}

FillerMap::Chunks FillerMap::laidOut(const Chunks& chunks)
{
    std::size_t records = 0;
    for (const std::shared_ptr<Chunk>& chunk : chunks)
        records += chunk->steps.size();
    Chunks result;
    result.reserve(records / laidOutRecords + 1);
    const Place stop = end(chunks);
    Place at{0, 0};
    while (at != stop) {
        Room room;
        Place next = at;
        for (; room.steps < laidOutRecords && next != stop; advance(chunks, next))
            room.add(sourceOf(*chunks[next.chunk], next.step));
        std::shared_ptr<Chunk> chunk = room.newChunk(chunkRecords);
        for (; at != next; advance(chunks, at))
            write(*chunk, chunk->steps.size(), sourceOf(*chunks[at.chunk], at.step));
        result.push_back(std::move(chunk));
    }
    return result;
}

FillerMap::Removal FillerMap::removalFrom(const Chunks& chunks, const std::string& key)
{
    Removal removal;
    const Place first = lowerBound(chunks, key);
    const Place last = endOfKey(chunks, first, key);
    if (first == last)
        return removal;
    // Each chunk that holds records under key goes (it held nothing else),
    // loses them in place (it is this map's alone and they have no pattern
    // tokens), or is written anew without them.
    removal.first = first.chunk;
    removal.last = last.step == 0 ? last.chunk - 1 : last.chunk;
    const std::size_t count = removal.last - removal.first + 1;
    removal.fresh.reserve(count);
    removal.spans.reserve(count);
    for (std::size_t c = removal.first; c <= removal.last; ++c) {
        const Chunk& chunk = *chunks[c];
        const std::size_t from = c == first.chunk ? first.step : 0;
        const std::size_t to = c == last.chunk ? last.step : chunk.steps.size();
        removal.removed += to - from;
        bool tokenless = true;
        std::size_t keyBytes = 0;
        for (std::size_t s = from; s < to; ++s) {
            tokenless =
                tokenless && chunk.patterns[s].tokenCount == 0 && chunk.steps[s].rangeCount == 0;
            keyBytes += chunk.steps[s].keyLength;
        }
        const bool inPlace = to - from != chunk.steps.size() && chunks[c].use_count() == 1 &&
                             tokenless && 2 * (chunk.deadKeyBytes + keyBytes) <= chunk.keys.size();
        if (inPlace)
            removal.inPlace += to - from;
        removal.spans.push_back({from, to, inPlace});
        removal.fresh.push_back(to - from == chunk.steps.size() || inPlace
                                    ? nullptr
                                    : rebuilt(chunk, 0, chunk.steps.size(), nullptr, 0, key));
    }
    return removal;
}

// Takes the steps [from, to) out of a chunk, their key bytes left where they
// lie; their fillers go to released, which has room for them.
void FillerMap::eraseInPlace(Chunk& chunk, std::size_t from, std::size_t to,
                             Released& released) noexcept
{
    for (std::size_t s = from; s < to; ++s) {
        chunk.deadKeyBytes += chunk.steps[s].keyLength;
        released.push_back(std::move(chunk.steps[s]));
    }
    chunk.steps.erase(chunk.steps.begin() + static_cast<std::ptrdiff_t>(from),
                      chunk.steps.begin() + static_cast<std::ptrdiff_t>(to));
    chunk.patterns.erase(chunk.patterns.begin() + static_cast<std::ptrdiff_t>(from),
                         chunk.patterns.begin() + static_cast<std::ptrdiff_t>(to));
}

void FillerMap::commit(Chunks& chunks, Removal& removal, Replaced& replaced,
                       Released& released) noexcept
{
    if (removal.removed == 0)
        return;
    // The chunks of the key's range only: those that stay close up at its
    // start, and the slots left over go. Nothing here allocates (replaced and
    // released have room for what comes to them).
    std::size_t kept = removal.first;
    for (std::size_t c = removal.first; c <= removal.last; ++c) {
        const Span& span = removal.spans[c - removal.first];
        std::shared_ptr<Chunk>& fresh = removal.fresh[c - removal.first];
        if (span.inPlace) {
            eraseInPlace(*chunks[c], span.from, span.to, released);
            if (kept != c)
                chunks[kept] = std::move(chunks[c]);
            ++kept;
            continue;
        }
        replaced.push_back(std::move(chunks[c]));
        if (fresh)
            chunks[kept++] = std::move(fresh);
    }
    chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(kept),
                 chunks.begin() + static_cast<std::ptrdiff_t>(removal.last + 1));
}

void FillerMap::insert(const std::string& key, const std::shared_ptr<IDataFiller>& filler,
                       FillerKeyMatchingMethod method)
{
    std::optional<WildcardPattern> read;
    Data& data = own();
    Step step{filler, method, 0, data.nextSequence, 0, 0};
    Pattern pattern;
    if (method == Wildcard) {
        read.emplace(key);
        pattern.tokenCount = static_cast<std::uint32_t>(read->tokens().size());
        pattern.shape = read->shape();
        step.rangeCount = static_cast<std::uint32_t>(read->ranges().size());
    }
    const Source added{key, &step, &pattern, read ? read->tokens().data() : nullptr,
                       read ? read->ranges().data() : nullptr};
    if (method != Wildcard) {
        insertInto(data.exact, added);
    } else {
        // The new layout is made aside and swapped in: a failure leaves the
        // map as it was.
        if (data.wildcardCuts >= cutsBeforeRelayout(data.wildcard.size())) {
            Chunks fresh = laidOut(data.wildcard);
            data.wildcard.swap(fresh);
            data.wildcardCuts = 0;
        }
        if (insertInto(data.wildcard, added))
            ++data.wildcardCuts;
    }
    ++data.nextSequence;
    ++data.size;
}

bool FillerMap::verify(std::string* why) const
{
    const auto fail = [why](const char* what) {
        if (why)
            *why = what;
        return false;
    };
    if (!m_data)
        return true;
    const Data& data = *m_data;
    std::size_t records = 0;
    for (const Chunks* chunks : {&data.exact, &data.wildcard}) {
        const bool wildcard = chunks == &data.wildcard;
        bool first = true;
        std::string_view previousKey;
        std::uint64_t previousSequence = 0;
        for (const std::shared_ptr<Chunk>& chunk : *chunks) {
            if (!chunk || chunk->steps.empty())
                return fail("an empty chunk");
            if (chunk->steps.size() > chunkRecords)
                return fail("a chunk of more records than a chunk holds");
            if (chunk->patterns.size() != chunk->steps.size())
                return fail("a chunk of more or fewer patterns than steps");
            std::size_t keyBytes = chunk->deadKeyBytes;
            for (std::size_t s = 0; s < chunk->steps.size(); ++s) {
                const Step& step = chunk->steps[s];
                keyBytes += step.keyLength;
                if (std::size_t{step.keyAt} + step.keyLength > chunk->keys.size())
                    return fail("a key outside its chunk's keys");
                const Pattern& pattern = chunk->patterns[s];
                if (std::size_t{pattern.firstToken} + pattern.tokenCount > chunk->tokens.size())
                    return fail("tokens outside their chunk's tokens");
                if (!step.filler)
                    return fail("a record without a filler");
                if ((step.method == Wildcard) != wildcard)
                    return fail("a record in the other method's list");
                if (step.sequence >= data.nextSequence)
                    return fail("a sequence not below the next one");
                const std::string_view key = chunk->key(s);
                if (!first && key < previousKey)
                    return fail("keys out of order");
                if (!first && key == previousKey && step.sequence >= previousSequence)
                    return fail("equal keys not the latest first");
                first = false;
                previousKey = key;
                previousSequence = step.sequence;
                ++records;
            }
            if (keyBytes != chunk->keys.size())
                return fail("key bytes that are neither a key's nor dead ones");
            if (2 * chunk->deadKeyBytes > chunk->keys.size())
                return fail("a chunk's keys more than half dead");
        }
    }
    return records == data.size ? true : fail("a size other than the records' count");
}

void FillerMap::remove(const std::string& key)
{
    if (!m_data)
        return;
    // A registry that a copy shares is copied only when the key is in it.
    const Data& current = *m_data;
    if (m_data.use_count() > 1 && !holds(current.exact, key) && !holds(current.wildcard, key))
        return;
    // The chunks that held the removed records, and with them the map's
    // shares in their fillers, go once both methods' chunks are whole. Both
    // methods' chunks are written aside first, and only then put in place,
    // which cannot fail: a failure leaves the map as it was. Only the key's
    // own chunks are touched.
    Data& data = own();
    Removal exact = removalFrom(data.exact, key);
    Removal wildcard = removalFrom(data.wildcard, key);
    if (exact.removed == 0 && wildcard.removed == 0)
        return;
    Replaced replaced;
    replaced.reserve((exact.removed ? exact.last - exact.first + 1 : 0) +
                     (wildcard.removed ? wildcard.last - wildcard.first + 1 : 0));
    Released released;
    released.reserve(exact.inPlace + wildcard.inPlace);
    commit(data.exact, exact, replaced, released);
    commit(data.wildcard, wildcard, replaced, released);
    data.size -= exact.removed + wildcard.removed;
}

} // namespace Zelvan::Tracking
