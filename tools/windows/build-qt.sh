#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Builds Qt 5 for 64-bit (x86_64) or 32-bit (i686) Windows with MinGW-w64 from
# Debian's own qtbase source package, once: the result lives outside the
# checkout in a folder named after the architecture, the compiler and a key of
# the Qt version and the configure options, so that later runs (and CI on the
# same machine) reuse it. Prints that folder, the Qt prefix.
#
#   tools/windows/build-qt.sh [x86_64|i686] [jobs]
#
# The Qt source, its configure options and this script are kept with the
# result (its source/ folder), the corresponding source that the SDK carries
# beside the DLLs. With ZELVAN_QT_SOURCE_DIR naming such a folder (a .dsc and
# the tarball it lists), the source comes from there instead of Debian's
# archive: the same Qt builds from the SDK's companion.
#
# Needs g++-mingw-w64-<arch>-posix, dpkg-dev and xz-utils; build.sh installs them.
set -euo pipefail

arch=${1:-x86_64}
case $arch in
x86_64 | i686) ;;
*) echo "build-qt.sh: no Windows architecture $arch (x86_64 or i686)" >&2; exit 2 ;;
esac
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
cache=${ZELVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvan}
cross=$arch-w64-mingw32

# Only what the library, its tools and its tests use: Core, Gui, Widgets, Test and
# the windows and offscreen platforms. Debian's source has no wintab.h, so no
# tablet events.
configure_options=(
    -xplatform win32-g++ -device-option CROSS_COMPILE=$cross-
    -opensource -confirm-license -release -shared -strip
    -nomake examples -nomake tests -no-compile-examples
    -no-opengl -no-angle -no-vulkan -no-dbus -no-icu
    -no-feature-network -no-feature-sql -no-feature-xml
    -no-feature-printer -no-feature-concurrent -no-feature-tabletevent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz
    # Qt's asserts name their source files: by paths that say nothing of
    # the building machine, since hosts ship these DLLs.
    "QMAKE_CFLAGS+=-ffile-prefix-map=$cache=." "QMAKE_CXXFLAGS+=-ffile-prefix-map=$cache=."
)

compiler_version=$($cross-g++-posix -dumpversion)
script_dir=$(cd "$(dirname "$0")" && pwd)
given_source=${ZELVAN_QT_SOURCE_DIR:-}
if [ -n "$given_source" ]; then
    given_source=$(realpath "$given_source")
    source_version=$(sed -n 's/^Version: //p' "$given_source"/qtbase-opensource-src_*.dsc)
else
    source_version=$(dpkg-query -W -f='${Version}' "qtbase5-dev:$(dpkg --print-architecture)" 2>/dev/null || true)
fi
key=$(printf '%s\n' "${configure_options[@]}" "$compiler_version" "$source_version" |
      sha256sum | cut -c1-12)
prefix="$cache/qt5-windows-$arch-mingw${compiler_version}-$key"
mkdir -p "$cache"
# Two builds of one Qt on one machine wait for each other instead of deleting
# each other's work; the second finds the first one's result.
exec 9>"$prefix.lock"
flock 9

# The licence texts of what the DLLs hold, as built: Qt's own (LGPL 3, with
# the GPL 3 it refers to) and every licence file that Qt's attribution files
# name for the parts of Core, Gui, Widgets and the windows platform, the
# bundled zlib, libpng, libjpeg, PCRE2, FreeType and HarfBuzz among them.
# A SDK ships them beside the DLLs.
copy_licences() {
    local source=$1 licences=$2 attribution folder file
    rm -rf "$licences" && mkdir -p "$licences"
    cp "$source/LICENSE.LGPL3" "$source/LICENSE.GPL3" "$licences/"
    for attribution in "$source"/src/corelib/*/qt_attribution.json "$source"/src/corelib/qt_attribution.json \
        "$source"/src/gui/*/qt_attribution.json "$source"/src/widgets/*/qt_attribution.json \
        "$source"/src/plugins/platforms/windows/qt_attribution.json \
        "$source"/src/3rdparty/{zlib,libpng,libjpeg,pcre2,freetype,harfbuzz-ng,double-conversion,md4c,tinycbor,easing,sha3,rfc6234,md4,md5,sha1,pixman,icc}/qt_attribution.json; do
        [ -f "$attribution" ] || continue
        folder=$(dirname "$attribution")
        # "LicenseFile": "A", or "LicenseFiles": [ "A", "B" ] on one line.
        sed -n 's/.*"LicenseFiles*": *\[*\(.*\)/\1/p' "$attribution" | { grep -o '"[^"]*"' || true; } | tr -d '"' |
        while read -r file; do
            [ -f "$folder/$file" ] || continue
            local name=${folder#"$source"/src/}
            mkdir -p "$licences/$name"
            cp "$folder/$file" "$licences/$name/"
        done
    done
}

# Prints the SHA-256 and the name of each file that a .dsc lists.
dsc_files() {
    awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1, $3 }' "$1"
}

# Unpacks the qtbase source into WORK and prints its folder: the folder
# ZELVAN_QT_SOURCE_DIR names, its tarball checked against its .dsc, or else
# Debian's source package of the machine's Qt, downloaded.
fetch_source() {
    local work=$1 dsc orig sum file
    if [ -z "$given_source" ]; then
        "$script_dir/../debian-source.sh" qtbase-opensource-src "$work"
        return
    fi
    mkdir -p "$work"
    dsc=$(echo "$given_source"/qtbase-opensource-src_*.dsc)
    orig=$(echo "$given_source"/qtbase-opensource-src_*.orig.tar.xz)
    cp "$dsc" "$work/"
    while read -r sum file; do
        [ "$(sha256sum <"$given_source/$file" | cut -d' ' -f1)" = "$sum" ] ||
            { echo "build-qt.sh: $given_source/$file is not the file that $dsc lists" >&2; exit 1; }
        cp "$given_source/$file" "$work/"
    done < <(dsc_files "$dsc")
    tar -C "$work" -xf "$orig"
    find "$work" -mindepth 1 -maxdepth 1 -type d -print -quit
}

# Keeps the corresponding source of the DLLs in PREFIX/source: Debian's .dsc
# and the files it lists (the upstream tarball, unpacked as it is, and
# Debian's packaging, none of whose patches is applied), the configure options
# and the scripts that built them.
keep_source() {
    local work=$1 kept="$prefix/source" dsc
    rm -rf "$kept" && mkdir -p "$kept/tools/windows"
    dsc=$(echo "$work"/qtbase-opensource-src_*.dsc)
    cp "$dsc" "$kept/"
    dsc_files "$dsc" | while read -r _ file; do cp "$work/$file" "$kept/"; done
    cp "$script_dir/build-qt.sh" "$kept/tools/windows/"
    cp "$script_dir/../debian-source.sh" "$kept/tools/"
    printf '%s\n' "${configure_options[@]}" >"$kept/configure-options.txt"
    local title="The corresponding source of Qt for Windows ($arch) in the Zelvan Tracking SDK"
    cat >"$kept/README.txt" <<README
$title
${title//?/=}

Qt's qtbase from Debian's source package $source_version (Core, Gui,
Widgets and the windows and offscreen platform plugins), from which the Qt
DLLs of the SDK's bin/ folder were built:

$(cd "$kept" && ls qtbase-opensource-src_*)
    Debian's source package: its description, the upstream tarball (as
    Debian repacked it, +dfsg), which the DLLs were built from as it is, and
    Debian's packaging, none of whose patches was applied.
configure-options.txt
    the options given to Qt's configure (besides -prefix).
tools/windows/build-qt.sh, tools/debian-source.sh
    the scripts that built them with $cross-g++-posix $compiler_version.

The same Qt builds on Debian 12 with g++-mingw-w64-${arch//_/-}-posix, dpkg-dev and
xz-utils installed, from this folder:

    ZELVAN_QT_SOURCE_DIR=\$PWD tools/windows/build-qt.sh $arch

It prints the Qt prefix it made (under ~/.cache/zelvan). Qt's configure
fails in a folder whose path holds a space: unpack this folder where none
does.
README
}

if [ -f "$prefix/.complete" ]; then
    # A Qt built before its licences or its source were kept: fetch the
    # source for them alone.
    missing=$(dsc_files "$(echo "$prefix"/source/qtbase-opensource-src_*.dsc)" 2>/dev/null |
              while read -r _ file; do [ -f "$prefix/source/$file" ] || echo "$file"; done)
    if [ ! -f "$prefix/licenses/LICENSE.LGPL3" ] || [ ! -f "$prefix/source/README.txt" ] || [ -n "$missing" ]; then
        work="$cache/work-$key-source"
        rm -rf "$work"
        echo "==> Qt for Windows: fetching Debian's qtbase source for its licence texts and the source kept" >&2
        copy_licences "$(fetch_source "$work")" "$prefix/licenses"
        keep_source "$work"
        rm -rf "$work"
    fi
    echo "$prefix"
    exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
echo "==> Qt for Windows ($arch): fetching Debian's qtbase source" >&2
source_dir=$(fetch_source "$work")

# qmake calls the compiler by its plain cross name: the posix-threads one.
mkdir -p "$work/bin"
for tool in gcc g++; do
    ln -sf "$(command -v $cross-$tool-posix)" "$work/bin/$cross-$tool"
done
export PATH="$work/bin:$PATH"

echo "==> Qt for Windows ($arch): configuring and building with $jobs jobs (once)" >&2
mkdir -p "$work/build"
(cd "$work/build" &&
     MAKEFLAGS=-j"$jobs" "$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" \
         >"$work/configure.log" 2>&1 ||
     { tail -n 40 "$work/configure.log" >&2; exit 1; })
make -C "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; exit 1; }
make -C "$work/build" install >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
printf '%s\n' "${configure_options[@]}" > "$prefix/configure-options.txt"
copy_licences "$source_dir" "$prefix/licenses"
keep_source "$work"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
