// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_REFCOUNTIMPL_H
#define ZELVAN_REFCOUNTIMPL_H

#include "ZelvanPlatformExport.h"

#include <atomic>

namespace Zelvan {

// The counter behind an IRefCountable. It starts at 0, as boost::intrusive_ptr
// expects: the first smart pointer takes the first reference. Counting is
// atomic, so references may be taken and dropped from several threads.
class ZELVANPLATFORM_EXPORT RefCountImpl {
public:
    RefCountImpl() noexcept;
    ~RefCountImpl(); // NOLINT(performance-trivially-destructible): exported, out of line

    RefCountImpl(const RefCountImpl&) = delete;
    RefCountImpl& operator=(const RefCountImpl&) = delete;

    unsigned int AddRefImpl() const noexcept;
    // Returns the references that remain; 0 means the owner must go.
    unsigned int ReleaseImpl() const noexcept;
    unsigned int GetRefCountImpl() const noexcept;

private:
    mutable std::atomic<unsigned int> m_count;
};

} // namespace Zelvan

#endif
