#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Builds the source package and its binary packages for one Debian release
# as a distribution builds them: the upstream tarball made from this
# checkout's tracked files (with their changes not yet committed) by
# tools/release/orig-tarball.sh, the source package made of it and debian/ by
# dpkg-source, unpacked again and built by dpkg-buildpackage in a clean root of
# that release (tools/package/release-root.sh) with no network. A changelog
# entry of the release's own version (1.2.0-1+deb12 for Debian 12;
# 1.2.0+git20270103.a4c02ae-1+deb12 for unreleased work), dated by the
# checkout's last commit, goes first, so that each release's packages upgrade
# to the next release's, and Standards-Version is the newest that release's
# lintian knows. The .dsc, the tarballs, the .debs, .buildinfo and .changes
# end up in OUTPUT-FOLDER, with SHA256SUMS.
#
#   tools/package/build-source-package.sh RELEASE[:ARCH] OUTPUT-FOLDER [JOBS]
#
# With ARCH (i386 on amd64) it is built in a root of that architecture.
#
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES are passed on (nocheck builds no
# tests). Runs as root.
set -euo pipefail

release=${1%%:*}
arch=${1#"$release"}
arch=${arch#:}
output=$(realpath -m "$2")
jobs=${3:-$(nproc 2>/dev/null || echo 2)}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
case $release in
bookworm) number=12 ;;
trixie) number=13 ;;
*) echo "build-source-package: no Debian release $release (bookworm or trixie)" >&2; exit 2 ;;
esac

root=$("$source_dir/tools/package/release-root.sh" "$release" ${arch:+"$arch"})
changelog="$source_dir/debian/changelog"
packaged=$(dpkg-parsechangelog -l "$changelog" -S Version)
upstream=$(cmake -P "$source_dir/cmake/ZelvanVersion.cmake")
version=$packaged
[ "${packaged%-*}" = "$upstream" ] || version=$upstream-1
rm -rf "$output" && mkdir -p "$output"

git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
    { echo "build-source-package: $source_dir is not a git checkout" >&2; exit 1; }
# (git stash create takes the index's lock: two at once wait for each other.)
commit=$(flock "$(git -C "$source_dir" rev-parse --absolute-git-dir)" git -C "$source_dir" stash create)
orig=$("$source_dir/tools/release/orig-tarball.sh" "$output" "${commit:-HEAD}" 2>/dev/null)
tar -C "$output" -xf "$orig"
tree="$output/zelvan-tracking-$upstream"
cp -r "$source_dir/debian" "$tree/"
{
    printf 'zelvan-tracking (%s+deb%s) %s; urgency=medium\n\n' "$version" "$number" "$release"
    printf '  * Built for Debian %s (%s).\n\n' "$number" "$release"
    printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" \
        "$(git -C "$source_dir" log -1 --format=%aD HEAD)"
    cat "$changelog"
} >"$tree/debian/changelog"
# The newest Standards-Version of the release's lintian (4.7.2.1 is 4.7.2).
standards=$(grep -o '"version" *: *"[0-9.]*"' "$root/usr/share/lintian/data/debian-policy/releases.json" |
            head -n 1 | grep -o '[0-9][0-9.]*' | cut -d. -f1-3)
sed -i "s/^Standards-Version: .*/Standards-Version: $standards/" "$tree/debian/control"

echo "==> dpkg-source, then dpkg-buildpackage in a clean Debian $number root, without network"
"$source_dir/tools/package/throwaway-root.sh" "$root" --no-network --bind "$output" -- \
    env DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs" \
        DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:-}" bash -euo pipefail -c '
        cd "$1"
        dpkg-source -b "$2"
        rm -rf "$2"
        dpkg-source -x ./*.dsc "$2"
        cd "$2" && dpkg-buildpackage -us -uc' \
    build "$output" "$(basename "$tree")" >"$output/build.log" 2>&1 || { tail -n 40 "$output/build.log" >&2; exit 1; }
rm -rf "$tree"
cd "$output"
sha256sum -- *.dsc *.tar.* *.deb >SHA256SUMS
for file in *.dsc *.deb; do
    printf '==> %s, %s bytes\n' "$file" "$(stat -c %s "$file")"
done
