// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_IREFCOUNTABLE_H
#define ZELVAN_IREFCOUNTABLE_H

#include "ZelvanPlatformExport.h"

namespace Zelvan {

// An object whose lifetime is governed by its own reference count. Release()
// destroys the object when the last reference goes.
class ZELVANPLATFORM_EXPORT IRefCountable {
protected:
    virtual ~IRefCountable();

public:
    IRefCountable() = default;

    virtual unsigned int AddRef() const = 0;
    virtual unsigned int GetRefCount() const = 0;
    virtual unsigned int Release() const = 0;
};

// Hooks that boost::intrusive_ptr finds by argument-dependent lookup.
ZELVANPLATFORM_EXPORT void intrusive_ptr_add_ref(const IRefCountable* object);
ZELVANPLATFORM_EXPORT void intrusive_ptr_release(const IRefCountable* object);

} // namespace Zelvan

#endif
