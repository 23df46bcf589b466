// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Zero means disarmed; n above zero means that the n-th allocation from now throws.
std::atomic<std::size_t> countdown{0};

void* allocate(std::size_t size)
{
    std::size_t left = countdown.load(std::memory_order_relaxed);
    // Each allocation takes one off, whichever thread makes it; a failed exchange reloads left.
    // After failAt(3), three calls see 3, 2 and 1, and the third throws, leaving zero, so later
    // allocations succeed.
    while (left != 0 && !countdown.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 1)
        throw std::bad_alloc();
    // malloc(0) may return null, which would pass for a failure.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

} // namespace

namespace FailingAllocator {

void failAt(std::size_t n)
{
    countdown.store(n);
}

void disarm()
{
    countdown.store(0);
}

bool inEffect()
{
    // This replaces any countdown already set.
    failAt(1);
    try {
        // A call, not a new-expression, which the compiler may leave out.
        ::operator delete(::operator new(1));
    } catch (const std::bad_alloc&) {
        return true;
    }
    // The countdown was not used up and would strike a later allocation.
    disarm();
    return false;
}

} // namespace FailingAllocator

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
