// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_STANDARDSTREAMS_H
#define ZELVAN_STANDARDSTREAMS_H

// Makes the standard streams safe to write before anything else opens a
// file: a closed stdin, stdout or stderr is opened on the null device, so that
// no descriptor opened later (Qt's own) takes its number and receives the
// output; and a reader that goes away makes writes fail instead of ending the
// program, so that it says so.
void prepareStandardStreams();

#endif
