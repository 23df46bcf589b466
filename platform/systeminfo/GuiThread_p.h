// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_GUITHREAD_P_H
#define ZELVAN_GUITHREAD_P_H

#include "NoVptrCheck_p.h"

#include <QCoreApplication>
#include <QThread>
#include <private/qthread_p.h>

namespace Zelvan::Util {

// Whether the caller runs on the thread that the application lives in, asked
// without QThread::currentThread(): that call adopts a thread that Qt does
// not know, and on Windows Qt then starts a thread of its own to watch it.
ZELVAN_NO_VPTR_CHECK inline bool onThreadOf(const QCoreApplication& application)
{
    // QThreadData::get2, without the checks in Qt's own inline code.
    const auto* thread =
        static_cast<const QThreadPrivate*>(QObjectPrivate::get(application.thread()));
    return thread->data && thread->data->threadId.loadRelaxed() == QThread::currentThreadId();
}

} // namespace Zelvan::Util

#endif
