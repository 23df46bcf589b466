// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#include "SourceCall_p.h"

namespace Zelvan::Tracking {

namespace {

thread_local int nesting = 0;

} // namespace

void releaseSource(IApplicationTracker* source, int uncaughtBefore)
{
    if (std::uncaught_exceptions() <= uncaughtBefore) {
        intrusive_ptr_release(source);
        return;
    }
    try {
        intrusive_ptr_release(source);
    } catch (...) {
    }
}

HeldSource::HeldSource(IApplicationTracker* source)
    : m_source(source)
{
    if (m_source)
        intrusive_ptr_add_ref(m_source);
}

HeldSource::~HeldSource() noexcept(false)
{
    if (m_source)
        releaseSource(m_source, m_uncaught);
}

SourceCall::SourceCall(const Zelvan::IRefCountable& tracker, IApplicationTracker* source)
    : m_source(nesting < maxNesting ? source : nullptr)
    , m_entered(nesting < maxNesting)
    , m_tracker(tracker.GetRefCount() > 0 ? &tracker : nullptr)
{
    if (m_entered)
        ++nesting;
    if (m_tracker)
        m_tracker->AddRef();
}

SourceCall::~SourceCall() noexcept(false)
{
    if (m_entered)
        --nesting;
    if (m_tracker)
        m_tracker->Release();
}

} // namespace Zelvan::Tracking
