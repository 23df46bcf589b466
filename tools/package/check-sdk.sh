#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Unpacks the Windows SDK zip into a fresh folder and checks it as a company
# would: no path of the building machine in it; its zelvan-enrich.exe runs
# from the unpacked folder alone; the host of tests/consumer, built against it
# with CMake and with Qt's qmake, Debug and Release, links the DLLs of its own
# configuration; the CMake host, deployed with zelvan_deploy into an empty
# folder (Qt's DLLs added, as windeployqt adds them), runs under a fresh Wine
# prefix with no WINEPATH. ARCH is the SDK's: x86_64, or i686 (run under
# Wine's WoW64, where its zelvan-enrich.exe must tell a 32-bit program on a
# 64-bit system).
#
#   tools/package/check-sdk.sh SDK.zip QT-FOR-WINDOWS BOOST-INCLUDE WORK-FOLDER [ARCH]
set -euo pipefail

zip=$(realpath "$1")
qt=$2
boost=$3
work=$4
arch=${5:-x86_64}
triplet=$arch-w64-mingw32
gcc_runtime=gcc-mingw-w64-${arch//_/-}-posix-runtime
app_bits=64
[ "$arch" = i686 ] && app_bits=32
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
consumer="$source_dir/tests/consumer"

say() { printf '==> %s\n' "$*"; }
fail() { echo "check-sdk: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip")
sdk=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d | head -n 1)

say "no path of the building machine in $(basename "$zip")"
for path in "$source_dir" "$qt" "$HOME"; do
    if grep -rl -F "$path" "$sdk"; then
        fail "the SDK names $path"
    fi
done
# The Debug DLLs' debug files name the compiler's own headers, as any debug
# information does; nothing else names a system folder.
for path in /usr/include /usr/lib "/usr/$triplet"; do
    if grep -rl -F --exclude='*.debug' "$path" "$sdk"; then
        fail "the SDK names $path"
    fi
done

# A fresh Wine prefix, and no WINEPATH: programs find only what is beside them.
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
wine() { command wine "$@" 2>/dev/null; }
wineboot --init >/dev/null 2>&1

say "zelvan-enrich.exe from the unpacked folder alone: a $app_bits-bit program on a 64-bit system"
event=$(WINEQT_QPA_PLATFORM=offscreen wine "$sdk/bin/zelvan-enrich.exe" --event SDK) ||
    fail "zelvan-enrich.exe did not run from the SDK"
for fact in '"event":"SDK"' "\"APP_BITS\":\"$app_bits\"" '"OS_BITS":"64"' '"PROCESSOR_BITS":"64"'; do
    grep -qF "$fact" <<<"$event" || fail "zelvan-enrich.exe printed no $fact: $event"
done

say "README.txt, the CHANGELOG and the licence of every binary"
for file in README.txt CHANGELOG.md THIRD-PARTY-NOTICES.md licenses/ZelvanTracking/LICENSE \
    licenses/Qt/LICENSE.LGPL3 licenses/Qt/3rdparty/zlib/LICENSE licenses/Qt/3rdparty/libpng/LICENSE \
    licenses/Qt/3rdparty/freetype/LICENSE.txt licenses/Qt/3rdparty/harfbuzz-ng/COPYING \
    licenses/Qt/3rdparty/pcre2/LICENCE licenses/$gcc_runtime/copyright \
    licenses/$gcc_runtime/GPL-3 licenses/mingw-w64-common/copyright; do
    [ -s "$sdk/$file" ] || fail "no $file"
done
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$sdk/licenses/$gcc_runtime/copyright" ||
    fail "no GCC Runtime Library Exception"
grep -q winpthreads "$sdk/licenses/mingw-w64-common/copyright" || fail "no winpthreads licence"
grep -q "$(basename "${zip%.zip}")-qt-source.tar" "$sdk/README.txt" || fail "README.txt names no Qt source"
# The compiler as its package names it (Debian's MinGW-w64 GCC 12.2.0 says 12.0.0 itself).
compiler=g++-mingw-w64-${arch//_/-}-posix
gcc=$(dpkg-query -W -f='${Version}' "$compiler" | sed 's/^[0-9]*://; s/-.*//')
grep -q "MinGW-w64 GCC $gcc for $triplet" "$sdk/README.txt" || fail "README.txt does not name GCC $gcc"
grep -q "$compiler $(dpkg-query -W -f='${Version}' "$compiler")" "$sdk/README.txt" || fail "README.txt names no $compiler"
# The Qt DLLs it tells a host to ship (no windeployqt comes with a Qt built
# from the companion) are the ones beside zelvan-enrich.exe.
for dll in Qt5Core.dll Qt5Gui.dll Qt5Widgets.dll platforms/qwindows.dll; do
    grep -q "$(basename "$dll")" "$sdk/README.txt" || fail "README.txt does not name $dll for hosts to ship"
    [ -f "$sdk/bin/$dll" ] || fail "README.txt names $dll, which bin/ lacks"
done

companion=${zip%.zip}-qt-source.tar
say "beside it, the corresponding source of its Qt DLLs: $(basename "$companion")"
[ -f "$companion" ] || fail "no $companion"
(cd "$(dirname "$zip")" && grep -F " $(basename "$companion")" SHA256SUMS | sha256sum -c --quiet) ||
    fail "$companion is not in SHA256SUMS as it is"
mkdir -p "$work/qt-source"
tar -C "$work/qt-source" -xf "$companion"
kept=$(echo "$work/qt-source"/*)
for file in README.txt configure-options.txt tools/windows/build-qt.sh tools/debian-source.sh; do
    [ -s "$kept/$file" ] || fail "the Qt source has no $file"
done
cmp -s "$kept/configure-options.txt" "$qt/configure-options.txt" ||
    fail "the Qt source's configure options are not those of the Qt the SDK was built against"
# Every file Debian's .dsc lists is there, the one it lists, and the tarball's
# Qt is the SDK's.
dsc=$(echo "$kept"/qtbase-opensource-src_*.dsc)
orig=$(echo "$kept"/qtbase-opensource-src_*.orig.tar.xz)
listed=0
while read -r sum file; do
    [ -f "$kept/$file" ] || fail "the Qt source lacks $file, which its .dsc lists"
    [ "$(sha256sum <"$kept/$file" | cut -d' ' -f1)" = "$sum" ] || fail "$file is not the file its .dsc lists"
    listed=$((listed + 1))
done < <(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $1, $3 }' "$dsc")
[ "$listed" -ge 2 ] || fail "$(basename "$dsc") lists $listed files"
qt_version=$(tar -xOf "$orig" --wildcards '*/.qmake.conf' | sed -n 's/^MODULE_VERSION = //p' | head -n 1)
grep -qa "$qt_version" "$sdk/bin/Qt5Core.dll" || fail "the SDK's Qt5Core.dll is not Qt $qt_version"

# The version resource's fixed part (after the signature 0xFEEF04BD) and its
# FileDescription string (UTF-16).
resource() {
    perl -0777 -ne '
        my $at = index($_, pack("V", 0xFEEF04BD));
        die "no version resource\n" if $at < 0;
        my @fixed = unpack("V13", substr($_, $at, 52));
        my $key = join("", map { "$_\0" } split(//, "FileDescription")) . "\0\0";
        my $text = index($_, $key, $at);
        my $value = substr($_, $text + length($key), 200);
        $value =~ s/^(\0\0)*//;
        ($value) = split(/\0\0\0/, $value);
        $value =~ s/\0//g;
        printf "%d %s\n", $fixed[7] & 1, $value;' "$1"
}
say "Debug DLLs: flagged as debug builds, with their debug information beside them"
for library in ZelvanTracking ZelvanSystemInfo ZelvanPlatform ZelvanConsentWidgets; do
    for suffix in "" d; do
        read -r debug description < <(resource "$sdk/bin/$library$suffix.dll")
        [ "$debug" = "$([ "$suffix" = d ] && echo 1 || echo 0)" ] ||
            fail "$library$suffix.dll: VS_FF_DEBUG is $debug"
        case $description in
        "Zelvan Tracking "*library) ;;
        *) fail "$library$suffix.dll: FileDescription \"$description\"" ;;
        esac
        case $description in *"Tracking Tracking"*) fail "$library$suffix.dll: \"$description\"" ;; esac
    done
    debug_file="$sdk/bin/${library}d.dll.debug"
    "$triplet-objdump" -h "$debug_file" | grep -q '\.debug_info' || fail "no debug information in $debug_file"
    "$triplet-objdump" -h "$sdk/bin/${library}d.dll" | grep -q '\.gnu_debuglink' ||
        fail "${library}d.dll does not name its debug file"
done
read -r _ description < <(resource "$sdk/bin/ZelvanTracking.dll")
[ "$description" = "Zelvan Tracking library" ] || fail "ZelvanTracking.dll: \"$description\""

say "pkg-config files for Release and Debug hosts"
grep -q -- '-lZelvanTracking ' "$sdk/lib/pkgconfig/zelvan-tracking.pc" || fail "zelvan-tracking.pc"
grep -q -- '-lZelvanTrackingd ' "$sdk/lib/pkgconfig/zelvan-trackingd.pc" || fail "zelvan-trackingd.pc"
grep -q -- '-lZelvanConsentWidgets$' "$sdk/lib/pkgconfig/zelvan-consent-widgets.pc" ||
    fail "zelvan-consent-widgets.pc"
grep -q -- '-lZelvanConsentWidgetsd$' "$sdk/lib/pkgconfig/zelvan-consent-widgetsd.pc" ||
    fail "zelvan-consent-widgetsd.pc"

imports() { "$triplet-objdump" -p "$1" | sed -n 's/^.*DLL Name: //p'; }
expect_import() {
    imports "$1" | grep -qx "$2" || fail "$1 does not import $2: $(imports "$1" | tr '\n' ' ')"
}

# Every build type a CMake host may have links the DLLs that suit it: only
# Debug takes the Debug ones.
for config in Debug Release RelWithDebInfo MinSizeRel; do
    suffix=""
    [ "$config" = Debug ] && suffix=d
    say "a CMake host, $config"
    cmake -S "$consumer" -B "$work/cmake-$config" -DCMAKE_BUILD_TYPE=$config \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-$arch.cmake" \
        -DCMAKE_PREFIX_PATH="$sdk;$qt" -DBoost_NO_BOOST_CMAKE=ON -DBoost_INCLUDE_DIR="$boost" \
        >/dev/null
    cmake --build "$work/cmake-$config" >/dev/null
    expect_import "$work/cmake-$config/consumer.exe" "ZelvanTracking$suffix.dll"
    expect_import "$work/cmake-$config/consent-consumer.exe" "ZelvanConsentWidgets$suffix.dll"
    imports "$work/cmake-$config/consumer.exe" | grep -q ConsentWidgets &&
        fail "a host without the consent widgets imports them"
    cmake --install "$work/cmake-$config" --prefix "$work/deployed-$config" >/dev/null
    for module in Core Gui Widgets; do
        cp "$qt/bin/Qt5$module.dll" "$work/deployed-$config/bin/"
    done
    mkdir -p "$work/deployed-$config/bin/platforms"
    cp "$qt/plugins/platforms/qoffscreen.dll" "$work/deployed-$config/bin/platforms/"
    wine "$work/deployed-$config/bin/consumer.exe" | grep -q "^library 1" ||
        fail "the deployed $config host did not run"
    wine "$work/deployed-$config/bin/consent-consumer.exe" | grep -q "^consent panel: 14 of 14" ||
        fail "the deployed $config host of the consent panel did not run"

    # qmake knows only debug and release builds.
    case $config in Debug | Release) ;; *) continue ;; esac
    say "a qmake host, $config"
    mkdir -p "$work/qmake-$config/bin"
    # Qt's cross qmake calls the compiler by its plain name: the posix-threads one.
    for tool in gcc g++; do
        ln -sf "$(command -v "$triplet-$tool-posix")" "$work/qmake-$config/bin/$triplet-$tool"
    done
    for host in consumer:ZelvanTracking consent-consumer:ZelvanConsentWidgets; do
        (cd "$work/qmake-$config" && mkdir -p "${host%%:*}" && cd "${host%%:*}" &&
            PATH="$work/qmake-$config/bin:$PATH" QMAKEFEATURES="$sdk/mkspecs/features" \
                "$qt/bin/qmake" "CONFIG+=${config,,}" "CONFIG-=debug_and_release" \
                "INCLUDEPATH+=$boost" "$consumer/${host%%:*}.pro" >/dev/null &&
            PATH="$work/qmake-$config/bin:$PATH" make -s >/dev/null 2>&1)
        program=$(find "$work/qmake-$config/${host%%:*}" -name "${host%%:*}.exe" | head -n 1)
        [ -n "$program" ] || fail "qmake built no ${host%%:*}.exe"
        expect_import "$program" "${host#*:}$suffix.dll"
    done
done
say "the SDK works with CMake (every build type) and qmake (Debug, Release), deployed under a fresh Wine prefix"
