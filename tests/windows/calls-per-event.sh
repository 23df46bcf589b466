#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Counts the Windows API calls that the library's DLLs make for one event,
# from Wine's relay trace of calls_per_event.exe: the calls made from the
# library's three DLLs (RelayFromInclude) between the markers of a later
# event. Prints them, one function per line with its count, and the total;
# fails if a later event asks again what the process keeps (the kernel's
# version, the native machine, the installed memory), or if the events do
# not make the same calls.
#
#   tests/windows/calls-per-event.sh RUN-UNDER-WINE PROGRAM.exe
set -euo pipefail

wine_runner=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "calls-per-event: $*" >&2; exit 1; }

# Relayed calls from the library's DLLs and the program (for its markers)
# only; the setting is read when a process starts, and without +relay it does
# nothing.
"$wine_runner" reg add 'HKCU\Software\Wine\Debug' /v RelayFromInclude /t REG_SZ /f \
    /d "ZelvanPlatform.dll;ZelvanSystemInfo.dll;ZelvanTracking.dll;$(basename "$program")" >/dev/null
WINEDEBUG=+relay "$wine_runner" "$program" 4 2>"$work/relay.log" >/dev/null ||
    { tail -n 20 "$work/relay.log" >&2; fail "$(basename "$program") failed"; }

# "0024:Call KERNEL32.GetVersion() ret=..." lines from one marker to the next.
calls_of() {
    awk -v mark="\"zelvan event $1\"" '
        /:Call / && index($0, "OutputDebugStringA") { on = index($0, mark) > 0; next }
        on && /:Call / { sub(/.*:Call /, ""); sub(/\(.*/, ""); print }
    ' "$work/relay.log" | sort | uniq -c | sort -k2
}
first=$(calls_of 1)
second=$(calls_of 2)
third=$(calls_of 3)
[ -n "$second" ] || fail "no relayed call in an event: $(grep -c ':Call ' "$work/relay.log") in the trace"
echo "the first event:"
sed 's/^/    /' <<<"$first"
echo "a later event:"
sed 's/^/    /' <<<"$third"
echo "calls per later event: $(awk '{ n += $1 } END { print n }' <<<"$third")"
[ "$second" = "$third" ] || fail "the second and third events made different calls"
for kept in RtlGetVersion IsWow64Process2 GetPhysicallyInstalledSystemMemory; do
    ! grep -q "\.$kept\$" <<<"$third" || fail "a later event asks $kept again"
done
