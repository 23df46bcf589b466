#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Lists the tests that failed and then passed when CTest ran them again
# (--repeat until-pass), from the CTest logs under FOLDER written after
# MARKER-FILE: one line per test, "passed only on a second run: NAME (LOG)".
# A fault that fails one run in two is seen this way, not hidden by the retry;
# so is a program that run-under-wine started again because Wine had not
# started it ("passed only on a second run: NAME (Wine did not start it at
# first; LOG)").
#
#   tools/ci/retried-tests.sh FOLDER MARKER-FILE
set -euo pipefail

find "$1" -path '*/Testing/Temporary/LastTest*.log' -newer "$2" 2>/dev/null |
while read -r log; do
    awk -v file="$log" '
        /^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); name = $0 }
        /^Test Failed\./ { failed[name] = 1 }
        /^run-under-wine: Wine did not start .*; starting it again$/ {
            print "passed only on a second run: " name " (Wine did not start it at first; " file ")"
        }
        /^Test Passed\./ { if (name in failed) { print "passed only on a second run: " name " (" file ")"; delete failed[name] } }
    ' "$log"
done
