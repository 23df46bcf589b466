#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Builds Qt 5 for 64-bit Windows with MinGW-w64 from Debian's own qtbase source
# package, once: the result lives outside the checkout in a folder named after
# the Qt version, the compiler and the configure options, so that later runs
# (and CI on the same machine) reuse it. Prints that folder, the Qt prefix.
#
#   tools/windows/build-qt.sh [jobs]
#
# Needs g++-mingw-w64-x86-64-posix, dpkg-dev and xz-utils; build.sh installs them.
set -euo pipefail

jobs=${1:-$(nproc 2>/dev/null || echo 2)}
cache=${ZELVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvan}

# Only what the library, its tools and its tests use: Core, Gui, Widgets and
# the windows and offscreen platforms. Debian's source has no wintab.h, so no
# tablet events.
configure_options=(
    -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
    -opensource -confirm-license -release -shared -strip
    -nomake examples -nomake tests -no-compile-examples
    -no-opengl -no-angle -no-vulkan -no-dbus -no-icu
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-testlib
    -no-feature-printer -no-feature-concurrent -no-feature-tabletevent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz
    # Qt's asserts name their source files: by paths that say nothing of
    # the building machine, since hosts ship these DLLs.
    "QMAKE_CFLAGS+=-ffile-prefix-map=$cache=." "QMAKE_CXXFLAGS+=-ffile-prefix-map=$cache=."
)

compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpversion)
source_version=$(dpkg-query -W -f='${Version}' "qtbase5-dev:$(dpkg --print-architecture)" 2>/dev/null || true)
key=$(printf '%s\n' "${configure_options[@]}" "$compiler_version" "$source_version" |
      sha256sum | cut -c1-12)
prefix="$cache/qt5-windows-mingw${compiler_version}-$key"
mkdir -p "$cache"
# Two builds on one machine wait for each other instead of deleting each
# other's work; the second finds the first one's result.
exec 9>"$cache/qt5-windows.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
echo "==> Qt for Windows: fetching Debian's qtbase source" >&2
source_dir=$("$(dirname "$0")/../debian-source.sh" qtbase-opensource-src "$work")

# qmake calls the compiler by its plain cross name: the posix-threads one.
mkdir -p "$work/bin"
for tool in gcc g++; do
    ln -sf "$(command -v x86_64-w64-mingw32-$tool-posix)" "$work/bin/x86_64-w64-mingw32-$tool"
done
export PATH="$work/bin:$PATH"

echo "==> Qt for Windows: configuring and building with $jobs jobs (once)" >&2
mkdir -p "$work/build"
(cd "$work/build" &&
     MAKEFLAGS=-j"$jobs" "$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" \
         >"$work/configure.log" 2>&1 ||
     { tail -n 40 "$work/configure.log" >&2; exit 1; })
make -C "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; exit 1; }
make -C "$work/build" install >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
printf '%s\n' "${configure_options[@]}" > "$prefix/configure-options.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
