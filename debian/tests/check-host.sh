# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors
# Sourced by the autopkgtests: runs a host built against the installed
# packages (its failure fails the test), shows its last line, and checks that
# it needs no run path and, where LIBRARY is given, that it loads it.
#
#   check_host PROGRAM [LIBRARY]
check_host() {
    output=$("$1")
    echo "$output" | tail -n 1
    if readelf -d "$1" | grep -E 'RPATH|RUNPATH'; then
        echo "$1 has a run path" >&2
        exit 1
    fi
    if [ -n "${2:-}" ] && ! readelf -d "$1" | grep -q "NEEDED.*\[$2\]"; then
        echo "$1 does not load $2" >&2
        exit 1
    fi
}
