#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors
# run-under-wine with a stand-in for wine: a program that Wine did not start
# (start.exe's message after a failed start) is started once more, and says
# so; one that Wine fails to start twice is not started a third time; one
# that is not there, or that failed by itself, is not started again, and its error output
# and status come through as they were; one that leaves a process holding
# its error output (a prefix's services) ends without waiting for it.
#
#   tests/windows/run-under-wine-test.sh SOURCE-FOLDER
set -euo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "run-under-wine-test: $*" >&2; exit 1; }

mkdir -p "$work/bin" "$work/prefix"
touch "$work/prefix/system.reg"
sed -e "s|@ZELVAN_WINEPREFIX@|$work/prefix|g" -e 's|@ZELVAN_WINEPATH@|Z:\\build|g' \
    -e 's|@ZELVAN_QT_PLUGIN_PATH@||g' "$source_dir/cmake/run-under-wine.in" >"$work/run-under-wine"
chmod +x "$work/run-under-wine"
# A Wine server already runs: nothing to start (and no real one started).
printf '#!/bin/sh\nexit 1\n' >"$work/bin/wineserver"
chmod +x "$work/bin/wineserver"
# wine PROGRAM: counts its starts; "unstarted-once.exe" is not started the
# first time, "unstarted.exe" never, "missing.exe" is not there,
# "failing.exe" fails by itself, "services.exe" leaves a process behind.
cat >"$work/bin/wine" <<'WINE'
#!/bin/sh
count="$STARTS/$1"
echo x >>"$count"
not_started() {
    printf 'Application could not be started, or no application associated with the specified file.\nShellExecuteEx failed: %s.\n\n' "$1" >&2
    exit 1
}
case $1 in
unstarted-once.exe) [ "$(wc -l <"$count")" -gt 1 ] || not_started "Internal error"; echo ran ;;
unstarted.exe) not_started "Internal error" ;;
missing.exe) not_started "File not found" ;;
failing.exe) echo "failing: its own error" >&2; echo "its own output"; exit 3 ;;
services.exe) (sleep 5; touch "$STARTS/services.done") >/dev/null & ;;
esac
WINE
chmod +x "$work/bin/wine"
mkdir "$work/starts"

run() {
    status=0
    output=$(PATH="$work/bin:$PATH" STARTS="$work/starts" "$work/run-under-wine" "$1" 2>"$work/$1.err") ||
        status=$?
    starts=$(wc -l <"$work/starts/$1")
    errors=$(cat "$work/$1.err")
}

run unstarted-once.exe
[ "$status" = 0 ] && [ "$output" = ran ] && [ "$starts" = 2 ] ||
    fail "unstarted-once.exe: status $status, output \"$output\", $starts starts"
grep -q '^run-under-wine: Wine did not start unstarted-once.exe; starting it again$' <<<"$errors" ||
    fail "unstarted-once.exe: the restart is not said: $errors"
grep -q '^ShellExecuteEx failed' <<<"$errors" || fail "unstarted-once.exe: Wine's message is lost"

run unstarted.exe
[ "$status" = 1 ] && [ "$starts" = 2 ] || fail "unstarted.exe: status $status, $starts starts"

run missing.exe
[ "$status" = 1 ] && [ "$starts" = 1 ] || fail "missing.exe: status $status, $starts starts"

run failing.exe
[ "$status" = 3 ] && [ "$output" = "its own output" ] && [ "$starts" = 1 ] ||
    fail "failing.exe: status $status, output \"$output\", $starts starts"
grep -q '^failing: its own error$' <<<"$errors" || fail "failing.exe: its error output is lost"
grep -q 'starting it again' <<<"$errors" && fail "failing.exe was started again"

run services.exe
[ -e "$work/starts/services.done" ] && fail "services.exe: run-under-wine waited for the process it left"
[ "$status" = 0 ] && [ "$starts" = 1 ] || fail "services.exe: status $status, $starts starts"
echo "run-under-wine-test: a program Wine did not start is started once more, and only it"
