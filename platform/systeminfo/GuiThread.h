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
inline bool onThreadOf(const QCoreApplication& application)
{
    const QThreadData* data = QThreadData::get2(application.thread());
    return data && data->threadId.loadRelaxed() == QThread::currentThreadId();
}

} // namespace Zelvan::Util

#endif
