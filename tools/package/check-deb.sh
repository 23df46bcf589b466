#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Installs a Debian package of the library into this machine with dpkg, builds
# the small host of tests/consumer against it with CMake, with pkg-config
# (Meson) and with the system's qmake, runs each, and removes the package.
#
#   tools/package/check-deb.sh PACKAGE.deb WORK-FOLDER
#
# Runs as root (dpkg); build.sh package calls it.
set -euo pipefail

deb=$(realpath "$1")
work=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
consumer="$source_dir/tests/consumer"
package=$(dpkg-deb -f "$deb" Package)

say() { printf '==> %s\n' "$*"; }
# A host of a /usr install needs no run path to find the library.
no_run_path() {
    if readelf -d "$1" | grep -qE 'RPATH|RUNPATH'; then
        echo "check-deb: $1 has a run path" >&2
        exit 1
    fi
}
remove() { dpkg --purge "$package" >/dev/null 2>&1 || true; }
trap remove EXIT

say "dpkg -i $(basename "$deb")"
dpkg -i "$deb" >/dev/null
rm -rf "$work" && mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

say "a CMake host, with find_package and nothing else"
cmake -S "$consumer" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/consumer"
no_run_path "$work/cmake/consumer"

say "a Meson host, through the pkg-config file"
meson setup -Dqt=5 "$work/meson" "$consumer" >/dev/null
meson compile -C "$work/meson" >/dev/null
"$work/meson/consumer"
no_run_path "$work/meson/consumer"

say "a qmake host, with the feature where the system's qmake finds it"
mkdir -p "$work/qmake"
(cd "$work/qmake" && env -u QMAKEFEATURES qmake "$consumer/consumer.pro" >/dev/null && make -s >/dev/null)
"$work/qmake/consumer"

say "zelvan-enrich and its man page"
zelvan-enrich --event PACKAGED | grep -q '"event":"PACKAGED"'
man -w zelvan-enrich >/dev/null 2>&1 || test -f /usr/share/man/man1/zelvan-enrich.1.gz
say "the installed package works with CMake, pkg-config and qmake"
