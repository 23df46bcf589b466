#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Builds the library and zelvan-enrich twice from this checkout's tracked
# files (with their changes not yet committed), in two folders whose paths
# differ in name and depth, with debug information and SOURCE_DATE_EPOCH set
# to the commit's time; installs each into a folder of its own and compares
# every installed file byte for byte. Fails on any difference, naming the
# files and, for an ELF file, its sections that differ.
#
#   tools/release/check-reproducible.sh WORK-FOLDER [JOBS]
set -euo pipefail

work=$(realpath -m "$1")
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# (git stash create takes the index's lock: two at once wait for each other.)
commit=$(flock "$(git -C "$source_dir" rev-parse --absolute-git-dir)" git -C "$source_dir" stash create)
commit=${commit:-HEAD}
SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH

rm -rf "$work"
trees=("$work/a/src" "$work/second/deeper/folder/zelvan-tracking")
for tree in "${trees[@]}"; do
    mkdir -p "$tree"
    git -C "$source_dir" archive "$commit" | tar -x -C "$tree"
    cmake -P "$source_dir/cmake/ZelvanVersion.cmake" >"$tree/.tarball-version"
    (cd "$tree" &&
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
            -DZELVAN_BUILD_TESTS=OFF &&
        cmake --build build -j"$jobs" &&
        DESTDIR="$tree/../installed" cmake --install build) >"$tree.log" 2>&1 ||
        { tail -n 30 "$tree.log" >&2; exit 1; }
done

first="${trees[0]}/../installed"
second="${trees[1]}/../installed"
differences=0
while read -r file; do
    if [ ! -f "$second/$file" ]; then
        echo "check-reproducible: only the first build installs $file"
    elif ! cmp -s "$first/$file" "$second/$file"; then
        sections=""
        if readelf -h "$first/$file" >/dev/null 2>&1; then
            for section in $(readelf -SW "$first/$file" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]\+\) .*/\1/p'); do
                a=$(objcopy --dump-section "$section=/dev/stdout" "$first/$file" /dev/null 2>/dev/null | sha256sum)
                b=$(objcopy --dump-section "$section=/dev/stdout" "$second/$file" /dev/null 2>/dev/null | sha256sum)
                [ "$a" = "$b" ] || sections+=" $section"
            done
        fi
        echo "check-reproducible: $file differs${sections:+ in$sections}"
    else
        continue
    fi
    differences=$((differences + 1))
done < <(cd "$first" && find . -type f | sort)
extra=$(comm -13 <(cd "$first" && find . -type f | sort) <(cd "$second" && find . -type f | sort))
[ -z "$extra" ] || { echo "check-reproducible: only the second build installs: $extra"; differences=$((differences + 1)); }
[ $differences -eq 0 ] || exit 1
echo "check-reproducible: $(cd "$first" && find . -type f | wc -l) installed files, the same bytes from both folders"
