// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "StandardStreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void prepareStandardStreams()
{
    // open() takes the lowest free number, and the lower ones are open by then.
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (::fcntl(stream, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", (stream == STDIN_FILENO ? O_RDONLY : O_WRONLY) | O_NOCTTY);
    }
    std::signal(SIGPIPE, SIG_IGN);
}
