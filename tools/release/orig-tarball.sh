#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Makes the upstream tarball that Debian's source package is built from,
# OUTPUT-FOLDER/zelvan-tracking_VERSION.orig.tar.xz (the folder above the
# checkout by default, where dpkg-source looks): the tracked files of COMMIT
# (HEAD by default) but debian/, dated by the commit, so that a commit gives
# the same bytes each time. VERSION is the checkout's (cmake/ZelvanVersion.cmake);
# a tarball of unreleased work holds it in .tarball-version. Prints the path.
#
#   tools/release/orig-tarball.sh [OUTPUT-FOLDER [COMMIT]]
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
output=$(realpath -m "${1:-$source_dir/..}")
commit=${2:-HEAD}
version=$(cmake -P "$source_dir/cmake/ZelvanVersion.cmake")
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
    { echo "orig-tarball: $source_dir is not a git checkout" >&2; exit 1; }

# (An empty --prefix before the extra file: git 2.39 puts it under none, later
# ones under the one before it.)
extra=()
[ "$version" = "${version%%+*}" ] ||
    extra=(--prefix= --add-virtual-file="zelvan-tracking-$version/.tarball-version:$version")
tarball="$output/zelvan-tracking_$version.orig.tar.xz"
mkdir -p "$output"
git -C "$source_dir" archive --format=tar "${extra[@]}" --prefix="zelvan-tracking-$version/" "$commit" -- . \
    ':(exclude)debian' | xz -6 -T1 >"$tarball.new"
mv "$tarball.new" "$tarball"

packaged=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version 2>/dev/null || true)
if [ -n "$packaged" ] && [ "${packaged%-*}" != "$version" ]; then
    echo "orig-tarball: debian/changelog is at $packaged, this checkout at $version: check out the" \
         "release's commit (tools/release/abi/VERSION/commit), or add an entry (dch -v $version-1)" >&2
fi
echo "$tarball"
