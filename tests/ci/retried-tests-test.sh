#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# tools/ci/retried-tests.sh on the log of a real CTest run with --repeat
# until-pass: of four tests, the one that failed once and then passed is
# listed, once, and so is the one whose program run-under-wine had to start
# twice; the one that passed at once and the one that failed twice are not.
#
#   tests/ci/retried-tests-test.sh SOURCE-FOLDER
set -euo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "retried-tests-test: $*" >&2; exit 1; }

mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(retried NONE)
enable_testing()
add_test(NAME steady COMMAND true)
add_test(NAME flaky COMMAND sh -c "if [ -e once ]; then exit 0; fi; touch once; exit 1")
add_test(NAME broken COMMAND false)
add_test(NAME restarted COMMAND sh -c "echo 'run-under-wine: Wine did not start x.exe; starting it again' >&2")
CMAKE
touch "$work/marker"
sleep 1
cmake -S "$work/project" -B "$work/build" >/dev/null
(cd "$work/build" && ctest --repeat until-pass:2 >/dev/null 2>&1) && fail "ctest passed with a broken test"
listed=$("$source_dir/tools/ci/retried-tests.sh" "$work/build" "$work/marker")
printf '%s\n' "$listed"
[ "$(grep -c . <<<"$listed")" = 2 ] || fail "expected two lines, got: $listed"
grep -q "^passed only on a second run: flaky (" <<<"$listed" || fail "flaky is not listed"
grep -q "^passed only on a second run: restarted (Wine did not start it at first; " <<<"$listed" ||
    fail "restarted is not listed"
echo "retried-tests-test: the retried tests are listed, and only they"
