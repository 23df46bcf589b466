#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Installs the Debian packages of the library into a throwaway copy of the
# clean root of the release they were built for (tools/package/release-root.sh),
# without network, and runs there every test of the source package's
# autopkgtest (debian/tests/control) as autopkgtest runs them: from the source
# tree, each with a temporary folder of its own. Their hosts are built with
# CMake, with pkg-config (Meson) and with Qt's qmake, none told where the
# library is. The CMake host is kept in WORK-FOLDER/prebuilt for
# check-runtime.sh.
#
#   tools/package/check-deb.sh ROOT DEB-FOLDER WORK-FOLDER
#
# Runs as root; the machine's own system is left as it is.
set -euo pipefail

root=$1
debs=$(realpath "$2")
work=$(realpath -m "$3")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if [ "${4:-}" != --inside ]; then
    root=$(realpath "$root")
    rm -rf "$work" && mkdir -p "$work"
    exec "$source_dir/tools/package/throwaway-root.sh" "$root" --no-network --bind "$source_dir" \
        --bind "$debs" --bind "$work" -- "$source_dir/tools/package/check-deb.sh" "$root" "$debs" "$work" --inside
fi

say() { printf '==> %s\n' "$*"; }
say "dpkg -i $(cd "$debs" && echo *.deb)"
dpkg -i "$debs"/*.deb >/dev/null
cd "$source_dir"
for test in $(sed -n 's/^Tests: *//p' debian/tests/control); do
    say "autopkgtest $test"
    export AUTOPKGTEST_TMP="$work/$test"
    mkdir -p "$AUTOPKGTEST_TMP"
    "debian/tests/$test"
done
mkdir -p "$work/prebuilt"
cp "$work/cmake-host/cmake/consumer" "$work/prebuilt/"
cp "$work/qt6-host/cmake-qt6/consumer" "$work/prebuilt/consumer-qt6"
say "the installed packages work with CMake, pkg-config and qmake"
