#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Counts the Windows API calls that the library's DLLs make for one event,
# from Wine's relay trace of calls_per_event.exe: the calls whose return
# address lies in one of the library's three DLLs (where Wine's loader put
# them, and as big as their PE headers say), between the markers of an event.
# Prints the first and a later event's Windows API calls, one function per
# line with its count, and their totals (the C runtime's, msvcrt's, apart);
# fails if a later event asks again what the process keeps (the kernel's
# version, the native machine, the installed memory), or if two later events
# do not make the same calls.
#
#   tests/windows/calls-per-event.sh RUN-UNDER-WINE PROGRAM.exe
set -euo pipefail

wine_runner=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "calls-per-event: $*" >&2; exit 1; }

WINEDEBUG=+relay,+loaddll "$wine_runner" "$program" 4 2>"$work/relay.log" >/dev/null ||
    { tail -n 20 "$work/relay.log" >&2; fail "$(basename "$program") failed"; }

# "LIBRARY BASE SIZE" for each of the library's DLLs: where the loader put it,
# and its SizeOfImage (at 56 in the optional header, which starts 24 bytes
# after the PE signature).
folder=$(dirname "$program")
ranges=$(for library in ZelvanPlatform ZelvanSystemInfo ZelvanTracking; do
    base=$(sed -n "s/.*Loaded L\".*\\\\$library\\.dll\" at \\([0-9A-Fa-f]*\\).*/\\1/p" "$work/relay.log" | head -n 1)
    [ -n "$base" ] || fail "Wine's loader did not say where it put $library.dll"
    pe=$(od -An -tu4 -j60 -N4 "$folder/$library.dll" | tr -d ' ')
    size=$(od -An -tu4 -j$((pe + 24 + 56)) -N4 "$folder/$library.dll" | tr -d ' ')
    echo "$library $base $size"
done)

# The calls from the library during event N: "count function", sorted.
calls_of() {
    RANGES=$ranges perl -ne '
        BEGIN {
            for (split /\n/, $ENV{RANGES}) { my ($n, $b, $s) = split; push @r, [hex $b, hex($b) + $s] }
        }
        if (/:Call KERNEL32\.OutputDebugStringA\(\w+ "zelvan event (\d+)"/) { $on = $1 == '"$1"'; next }
        if (/:Call KERNEL32\.OutputDebugStringA/) { $on = 0; next }
        next unless $on && /:Call ([\w.]+)\(.*\) ret=([0-9a-f]+)$/;
        my ($function, $from) = ($1, hex $2);
        print "$function\n" if grep { $from >= $_->[0] && $from < $_->[1] } @r;
    ' "$work/relay.log" | sort | uniq -c | sort -k2
}
first=$(calls_of 1)
second=$(calls_of 2)
third=$(calls_of 3)
[ -n "$third" ] || fail "no call from the library in an event, of $(grep -c ':Call ' "$work/relay.log") relayed"
api() { grep -v ' msvcrt\.' <<<"$1" || true; }
total() { awk '{ n += $1 } END { print n + 0 }' <<<"$1"; }
echo "the first event's Windows API calls:"
api "$first" | sed 's/^/    /'
echo "a later event's Windows API calls:"
api "$third" | sed 's/^/    /'
echo "Windows API calls per later event: $(total "$(api "$third")") (the first event: $(total "$(api "$first")"));" \
     "C runtime (msvcrt) calls per later event: $(total "$(grep ' msvcrt\.' <<<"$third" || true)")"
[ "$second" = "$third" ] || fail "the second and third events made different calls"
for kept in RtlGetVersion IsWow64Process2 GetPhysicallyInstalledSystemMemory; do
    grep -q "\.$kept\$" <<<"$first" || fail "the first event does not ask $kept: the trace misses the library's calls"
    ! grep -q "\.$kept\$" <<<"$third" || fail "a later event asks $kept again"
done
