// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "RefCountImpl.h"

namespace Zelvan {

RefCountImpl::RefCountImpl() noexcept
    : m_count(0)
{
}

RefCountImpl::~RefCountImpl() = default;

unsigned int RefCountImpl::AddRefImpl() const noexcept
{
    return m_count.fetch_add(1, std::memory_order_relaxed) + 1;
}

unsigned int RefCountImpl::ReleaseImpl() const noexcept
{
    // Acquire-release so that the thread that sees 0 also sees every write
    // made by the other holders before they let go.
    return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

unsigned int RefCountImpl::GetRefCountImpl() const noexcept
{
    return m_count.load(std::memory_order_acquire);
}

} // namespace Zelvan
