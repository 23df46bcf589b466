// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_REFCOUNTED_H
#define ZELVAN_REFCOUNTED_H

#include "IRefCountable.h"
#include "RefCountImpl.h"

namespace Zelvan {

// The reference counting of IRefCountable, for a class that implements one of
// its interfaces: AddRef, GetRefCount and Release over a RefCountImpl, and
// delete on the last Release. The count starts at 0, so the first
// boost::intrusive_ptr takes the first reference.
//
//   class HostTracker : public Zelvan::RefCounted<Zelvan::Tracking::IApplicationTracker> {
//       // the six tracking calls
//   };
template <typename Interface>
class RefCounted : public Interface {
public:
    unsigned int AddRef() const override { return m_count.AddRefImpl(); }
    unsigned int GetRefCount() const override { return m_count.GetRefCountImpl(); }
    unsigned int Release() const override
    {
        const unsigned int remaining = m_count.ReleaseImpl();
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    RefCounted() = default;
    // Only Release destroys the object.
    ~RefCounted() override = default;

private:
    RefCountImpl m_count;
};

} // namespace Zelvan

#endif
