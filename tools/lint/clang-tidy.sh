#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# The checks of .clang-tidy over every file of the project that BUILD compiles
# (its compile_commands.json); prints each finding once and fails on any.
#
#   tools/lint/clang-tidy.sh BUILD-FOLDER
set -euo pipefail
build=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
run-clang-tidy -p "$build" -quiet -j "$jobs" "^$root/(platform|tracker|fillers|tools|tests|examples)/" \
    >"$build/clang-tidy.log" 2>&1 || { grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u; exit 1; }
echo "clang-tidy: no findings"
