// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_KEPTPERKEY_P_H
#define ZELVAN_KEPTPERKEY_P_H

#include <atomic>
#include <cstdint>

namespace Zelvan::Util {

// A value that changes only when a cheaper one does (the firmware's map of
// RAM changes only with the number of memory blocks): kept with the key it
// was read at, in full, and read again when the key differs. As KeptValue, no
// lock is taken and no caller waits: a writer makes the sequence odd while it
// writes, and a reader takes the record only where it finds the same even
// sequence before and after reading it; meanwhile callers read for
// themselves. Made at compile time.
class KeptPerKey {
public:
    constexpr KeptPerKey() = default;

    template <typename Read>
    std::uint64_t get(std::uint64_t key, const Read& read)
    {
        // The record's loads acquire, so that the second look at the sequence
        // comes after them; a writer's stores release, after its odd sequence.
        const std::uint64_t before = m_sequence.load(std::memory_order_acquire);
        if (before != 0 && before % 2 == 0) {
            const std::uint64_t keptKey = m_key.load(std::memory_order_acquire);
            const std::uint64_t value = m_value.load(std::memory_order_acquire);
            if (keptKey == key && m_sequence.load(std::memory_order_relaxed) == before)
                return value;
        }
        const std::uint64_t value = read();
        std::uint64_t expected = before;
        if (before % 2 == 0 &&
            m_sequence.compare_exchange_strong(expected, before + 1, std::memory_order_acquire)) {
            m_key.store(key, std::memory_order_release);
            m_value.store(value, std::memory_order_release);
            m_sequence.store(before + 2, std::memory_order_release);
        }
        return value;
    }

private:
    std::atomic<std::uint64_t> m_sequence{0};
    std::atomic<std::uint64_t> m_key{0};
    std::atomic<std::uint64_t> m_value{0};
};

} // namespace Zelvan::Util

#endif
