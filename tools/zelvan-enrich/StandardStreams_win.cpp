// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "StandardStreams.h"

// Windows hands a missing standard handle to no other file, and a closed
// pipe fails the write: there is nothing to prepare.
void prepareStandardStreams() {}
