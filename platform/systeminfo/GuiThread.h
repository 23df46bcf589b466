// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_GUITHREAD_H
#define ZELVAN_GUITHREAD_H

#include <QCoreApplication>
#include <QThread>
#include <private/qthread_p.h>

namespace Zelvan::Util {

// Whether the caller runs on the thread that the application lives in, asked
// without QThread::currentThread(): that call adopts a thread that Qt does
// not know, and on Windows Qt then starts a thread of its own to watch it.
// Qt exports no type information for its private thread record, which
// UndefinedBehaviorSanitizer's check of dynamic types would need.
[[gnu::no_sanitize("vptr")]] inline bool onThreadOf(const QCoreApplication& application)
{
    // QThreadData::get2, without the checks in Qt's own inline code.
    const auto* thread =
        static_cast<const QThreadPrivate*>(QObjectPrivate::get(application.thread()));
    return thread->data && thread->data->threadId.loadRelaxed() == QThread::currentThreadId();
}

} // namespace Zelvan::Util

#endif
