#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Dumps the exported ABI of the three shared libraries of a build with debug
# information (abi-dumper), as seen through the installed headers, into
# OUTPUT/<library>.dump.xz. A release's dumps are kept in tools/release/abi/
# for check-abi.sh; a past release's are made again from its commit with
#
#   git worktree add /tmp/zelvan-VERSION COMMIT
#   cmake -S /tmp/zelvan-VERSION -B /tmp/zelvan-VERSION/build -DCMAKE_CXX_FLAGS="-g -Og" \
#       -DZELVAN_BUILD_TESTS=OFF -DZELVAN_BUILD_TOOLS=OFF && cmake --build /tmp/zelvan-VERSION/build
#   tools/release/dump-abi.sh /tmp/zelvan-VERSION/build VERSION tools/release/abi/VERSION
#
#   tools/release/dump-abi.sh BUILD-FOLDER VERSION OUTPUT
set -euo pipefail

build=$(realpath "$1")
version=$2
output=$3
mkdir -p "$output"
for library in ZelvanTracking ZelvanSystemInfo ZelvanPlatform; do
    # The build's own library, at most two folders down, never one of the
    # builds nested deeper in it (the package checks make others, 1.0.0's too).
    object=$(find "$build" -maxdepth 3 -name "lib$library.so.*.*.*" -not -path '*/_CPack_Packages/*' | head -n 1)
    [ -n "$object" ] || { echo "dump-abi: no lib$library in $build" >&2; exit 1; }
    abi-dumper "$object" -o "$output/$library.dump" -lver "$version" \
        -public-headers "$build/include/zelvan" >"$output/$library.log" 2>&1 ||
        { cat "$output/$library.log" >&2; exit 1; }
    rm -f "$output/$library.log" "$output/$library.dump.xz"
    xz -9 "$output/$library.dump"
done
