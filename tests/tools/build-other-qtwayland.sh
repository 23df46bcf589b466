#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# QtWayland's client library as another build of the same version may lay it
# out: Debian's own qtwayland source, with Debian's patches, and one 8-byte
# member more before QWaylandScreen's geometry. Built once: the result lives
# outside the checkout in a folder named after the version and the change,
# so that later runs (and CI on the same machine) reuse it. Writes the
# library's path into OUTPUT; where the source cannot be had (no network, no
# source entry for the installed version), "unavailable: " and why, for the
# test to skip with, and succeeds: the build goes on without it.
#
#   tests/tools/build-other-qtwayland.sh OUTPUT [jobs]
#
# Needs dpkg-dev, xz-utils, qtbase5-private-dev, libwayland-dev and
# libwayland-bin; build.sh installs them.
set -euo pipefail

output=$1
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
here=$(cd "$(dirname "$0")" && pwd)
qmake=/usr/lib/qt5/bin/qmake
cache=${ZELVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvan}

change='s/^    QRect mGeometry;$/    qint64 mOtherLayout = 0;\n    QRect mGeometry;/'
version=$(dpkg-query -W -f='${Version}' "libqt5waylandclient5:$(dpkg --print-architecture)")
key=$(printf '%s\n' "$change" "$version" "$("$qmake" -query QT_VERSION)" |
      sha256sum | cut -c1-12)
prefix="$cache/qtwayland5-client-other-layout-$key"
library="$prefix/libQt5WaylandClient.so.5"

unavailable() {
    echo "==> QtWayland of another layout: $*; its test will skip" >&2
    printf 'unavailable: %s\n' "$*" >"$output"
    exit 0
}

mkdir -p "$cache" 2>/dev/null || unavailable "no cache folder can be made at $cache"
# Two runs on one machine wait for each other instead of building twice.
exec 9>"$cache/qtwayland5-client-other-layout.lock"
flock 9

if [ ! -f "$prefix/.complete" ]; then
    work="$cache/work-qtwayland5-$key"
    rm -rf "$work" "$prefix"
    echo "==> QtWayland of another layout: fetching Debian's qtwayland source" >&2
    "$here/../../tools/debian-source.sh" "qtwayland-opensource-src=${version%+b[0-9]*}" "$work" \
        >"$cache/qtwayland5-client-other-layout.log" 2>&1 ||
        { rm -rf "$work"; unavailable "Debian's qtwayland source $version cannot be downloaded here"; }
    # The upstream tarball with Debian's patches applied, as Debian builds it.
    (cd "$work" && dpkg-source -x --no-check ./*.dsc source >/dev/null)
    header="$work/source/src/client/qwaylandscreen_p.h"
    sed -i "$change" "$header"
    grep -q 'mOtherLayout' "$header" || { echo "QWaylandScreen has no mGeometry" >&2; exit 1; }

    echo "==> QtWayland of another layout: building the client library with $jobs jobs (once)" >&2
    mkdir -p "$work/build"
    (cd "$work/build" &&
         "$qmake" "$work/source/qtwayland.pro" >"$work/build.log" 2>&1 &&
         make sub-src-qmake_all >>"$work/build.log" 2>&1 &&
         make -C src -j"$jobs" sub-client-make_first >>"$work/build.log" 2>&1) ||
        { tail -n 40 "$work/build.log" >&2; exit 1; }
    mkdir -p "$prefix"
    cp -L "$work/build/lib/libQt5WaylandClient.so.5" "$library"
    touch "$prefix/.complete"
    rm -rf "$work"
fi
printf '%s\n' "$library" >"$output"
