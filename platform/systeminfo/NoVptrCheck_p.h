// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_NOVPTRCHECK_P_H
#define ZELVAN_NOVPTRCHECK_P_H

// Marks a function whose casts UndefinedBehaviorSanitizer must not check
// against the dynamic type: the check needs type information that Qt's
// private classes (and QtWayland, which is not linked) do not export.
#if defined(__has_attribute)
#if __has_attribute(no_sanitize)
#define ZELVAN_NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))
#endif
#endif
#ifndef ZELVAN_NO_VPTR_CHECK
#define ZELVAN_NO_VPTR_CHECK
#endif

#endif
