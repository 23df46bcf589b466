#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# A release's Debian source package made as docs/building.md says, from a
# fresh checkout of the release's commit (tools/release/abi/VERSION/commit):
# the upstream tarball must be the recorded one byte for byte
# (tools/release/abi/VERSION/orig.sha256), `dpkg-source -b` must make the
# source package of it, and `dpkg-source -x` unpack the checkout's files again
# (and quilt's .pc).
#
#   tools/release/check-release-source.sh VERSION WORK-FOLDER
#
# Exits 77 (skipped) where the checkout's history lacks the commit.
set -euo pipefail

version=$1
work=$(realpath -m "$2")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
record="$source_dir/tools/release/abi/$version"
commit=$(cat "$record/commit")
say() { printf '==> %s\n' "$*"; }
fail() { echo "check-release-source: $*" >&2; exit 1; }
if ! git -C "$source_dir" cat-file -e "$commit^{commit}" 2>/dev/null; then
    echo "check-release-source: $version's commit $commit is not in this checkout's history: skipped"
    exit 77
fi

rm -rf "$work" && mkdir -p "$work"
checkout="$work/zelvan-tracking"
git clone --quiet --shared --no-checkout "$source_dir" "$checkout"
git -C "$checkout" checkout --quiet "$commit"
cd "$checkout"
say "tools/release/orig-tarball.sh at $version's commit ${commit:0:12}"
tarball=$(tools/release/orig-tarball.sh)
(cd "$work" && sha256sum -c "$record/orig.sha256") | sed 's/^/    /' ||
    fail "$(basename "$tarball") is not the recorded one: $(sha256sum "$tarball")"
say "dpkg-source -b ."
dpkg-source -b . >"$work/source.log" 2>&1 || { cat "$work/source.log" >&2; fail "dpkg-source -b failed"; }
dsc=$(echo "$work"/zelvan-tracking_"$version"-*.dsc)
[ -f "$dsc" ] || fail "no .dsc for $version in $work"
say "dpkg-source -x $(basename "$dsc")"
dpkg-source -x "$dsc" "$work/unpacked" >>"$work/source.log" 2>&1 || { cat "$work/source.log" >&2; fail "dpkg-source -x failed"; }
diff -r --no-dereference --exclude=.git --exclude=.pc "$checkout" "$work/unpacked" || fail "the unpacked source is not the checkout's"
say "$version's source package: the recorded tarball, and the checkout unpacked again"
