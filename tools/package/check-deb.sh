#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Installs the Debian packages of the library into a throwaway copy of this
# machine's system (tools/package/throwaway-root.sh), builds the small host of
# tests/consumer against them with CMake, with pkg-config (Meson) and with the
# system's qmake, none told where the library is, and runs each. The CMake host
# is kept in WORK-FOLDER/prebuilt for check-runtime.sh.
#
#   tools/package/check-deb.sh DEB-FOLDER WORK-FOLDER
#
# Runs as root; the machine's own system is left as it is.
set -euo pipefail

debs=$(realpath "$1")
work=$(realpath -m "$2")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if [ "${3:-}" != --inside ]; then
    rm -rf "$work" && mkdir -p "$work"
    exec "$source_dir/tools/package/throwaway-root.sh" / --bind "$source_dir" --bind "$debs" \
        --bind "$work" -- "$source_dir/tools/package/check-deb.sh" "$debs" "$work" --inside
fi

consumer="$source_dir/tests/consumer"
say() { printf '==> %s\n' "$*"; }
fail() { echo "check-deb: $*" >&2; exit 1; }
# A host of a /usr install needs no run path to find the library.
no_run_path() {
    if readelf -d "$1" | grep -qE 'RPATH|RUNPATH'; then
        fail "$1 has a run path: $(readelf -d "$1" | grep -E 'RPATH|RUNPATH')"
    fi
}

say "dpkg -i $(cd "$debs" && echo *.deb)"
dpkg -i "$debs"/*.deb >/dev/null
export QT_QPA_PLATFORM=offscreen

say "a CMake host, with find_package and nothing else"
cmake -S "$consumer" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/consumer"
no_run_path "$work/cmake/consumer"
mkdir -p "$work/prebuilt"
cp "$work/cmake/consumer" "$work/prebuilt/"

say "a Meson host, through the pkg-config file"
meson setup -Dqt=5 "$work/meson" "$consumer" >/dev/null
meson compile -C "$work/meson" >/dev/null
"$work/meson/consumer"
no_run_path "$work/meson/consumer"

say "a qmake host, with the feature where the system's qmake finds it"
mkdir -p "$work/qmake"
(cd "$work/qmake" && qmake "$consumer/consumer.pro" >/dev/null && make -s >/dev/null)
"$work/qmake/consumer"
no_run_path "$work/qmake/consumer"

say "zelvan-enrich and its man page"
zelvan-enrich --event PACKAGED | grep -q '"event":"PACKAGED"' || fail "zelvan-enrich"
test -f /usr/share/man/man1/zelvan-enrich.1.gz || fail "no man page"
say "the installed packages work with CMake, pkg-config and qmake"
