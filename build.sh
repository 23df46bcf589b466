#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# One entry point for building, testing and measuring on Debian 12:
# ./build.sh MODE. Every mode first installs the Debian packages it needs that
# are missing. The modes, each with what it does, are listed once, in
# docs/building.md; ./build.sh help prints that list.
set -euo pipefail

cd "$(dirname "$0")"
root=$(pwd)
# JOBS sets the parallel jobs of builds and tests; all the cores by default.
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# Workflows (cmake --workflow) take their parallel jobs from these.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$jobs}

# What building needs, and what the tests need besides.
build_packages=(build-essential cmake pkg-config qtbase5-dev qtbase5-private-dev libboost-dev pci.ids
                qtwayland5 qtwayland5-private-dev libwayland-dev)
base_packages=("${build_packages[@]}" libgtest-dev libgmock-dev xvfb xauth x11-xserver-utils fonts-dejavu-core
               meson ninja-build strace weston sway kwin-wayland mutter xwayland dbus-daemon
               dpkg-dev xz-utils libwayland-bin git)

say() { printf '==> %s\n' "$*"; }

# Runs a command as root: directly, or through sudo where there is one.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "build.sh: run as root, or where sudo exists: $*" >&2
        exit 1
    fi
}

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing missing Debian packages: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "build.sh: these Debian packages are missing: ${missing[*]}" >&2
        echo "build.sh: install them as root, or run build.sh as root or where sudo exists" >&2
        exit 1
    fi
    # Another apt at work (unattended upgrades) is waited for, not failed on.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

# Every build is a preset of CMakePresets.json (cmake --list-presets); this
# script installs what it needs, sets the few values a preset cannot know
# (Qt for Windows, the multiarch folder) and runs the steps that are not CMake's.
# configure_and_build <preset>
configure_and_build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --parallel "$jobs"
}

# run_tests <preset> [ctest options...]
run_tests() {
    local preset=$1
    shift
    ctest --preset "$preset" --parallel "$jobs" "$@"
}

mode=${1:-}
case "$mode" in
demo)
    ensure_packages "${build_packages[@]}"
    configure_and_build demo
    say "zelvan-enrich --pretty"
    build/tools/zelvan-enrich/zelvan-enrich --pretty
    ;;
test)
    ensure_packages "${base_packages[@]}"
    configure_and_build test
    run_tests test
    ;;
bench)
    ensure_packages "${base_packages[@]}" libbenchmark-dev
    configure_and_build bench
    cmake --build --preset bench --target bench
    ;;
asan)
    ensure_packages "${base_packages[@]}"
    configure_and_build asan
    # The test preset asks for full stacks on malloc, so that the suppressions
    # can name Qt's own leaks.
    run_tests asan
    ;;
tsan)
    ensure_packages "${base_packages[@]}"
    configure_and_build tsan
    # The test preset leaves out zelvan-enrich on a Wayland compositor: QtWayland's
    # display thread and libwayland's locks, uninstrumented, are what
    # ThreadSanitizer misreads; the plain, ASan and valgrind runs cover them.
    run_tests tsan
    ;;
valgrind)
    ensure_packages "${base_packages[@]}" valgrind
    configure_and_build valgrind
    # Each test program once under memcheck: no error, no definite leak. PCRE2's
    # JIT code (QRegularExpression) reads in whole words, which memcheck reports.
    failed=0
    for program in build-valgrind/tests/*_test; do
        say "valgrind $program"
        ZELVAN_UNDER_VALGRIND=1 QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0 valgrind --quiet --error-exitcode=1 --leak-check=full \
            --track-fds=yes \
            --soname-synonyms=somalloc=nouserintercepts \
            --errors-for-leak-kinds=definite --show-leak-kinds=definite \
            --suppressions="$root/tests/sanitizers/valgrind.supp" \
            "$program" --gtest_brief=1 || failed=1
    done
    exit $failed
    ;;
fuzz)
    ensure_packages "${base_packages[@]}" clang libclang-rt-14-dev
    configure_and_build fuzz
    seconds=${ZELVAN_FUZZ_SECONDS:-60}
    for fuzzer in wildcard registry; do
        corpus=tests/fuzz/corpus/$fuzzer
        found=build-fuzz/found-$fuzzer
        mkdir -p "$found"
        say "$fuzzer fuzzer: the committed corpus, then ${seconds}s of new inputs"
        build-fuzz/tests/fuzz/${fuzzer}_fuzzer -runs=0 "$corpus"
        # Crashes and slow inputs go into the build folder, not the checkout's root.
        build-fuzz/tests/fuzz/${fuzzer}_fuzzer -max_total_time="$seconds" -max_len=256 \
            -timeout=10 -print_final_stats=1 -artifact_prefix="build-fuzz/$fuzzer-" \
            "$found" "$corpus"
    done
    ;;
qt6)
    ensure_packages "${base_packages[@]}" qt6-base-dev qt6-base-private-dev qt6-5compat-dev \
        qmake6 libgl-dev qt6-wayland qt6-wayland-dev qt6-wayland-dev-tools libwayland-bin dpkg-dev \
        xz-utils
    ZELVAN_QT6_WAYLAND_HEADERS=$(tools/qt6-wayland-headers.sh)
    export ZELVAN_QT6_WAYLAND_HEADERS
    # The Qt 5 build's zelvan-enrich, to compare the two on one display.
    cmake --preset test >/dev/null
    cmake --build --preset test --parallel "$jobs" --target zelvan-enrich >/dev/null
    configure_and_build qt6
    run_tests qt6
    ;;
lint)
    ensure_packages "${base_packages[@]}" clang-format clang-tidy git
    configure_and_build test
    say "clang-format: every C++ file as .clang-format lays it out"
    git ls-files '*.cpp' '*.h' ':!tests/fixtures' | xargs clang-format --dry-run -Werror
    say "headers: a library header is installed, or is internal and ends in _p.h"
    # The tracker's private record and the internal filler keep their long-standing names.
    misnamed=()
    for header in $(git ls-files 'platform/*.h' 'tracker/*.h' 'fillers/*.h' \
                        ':!tracker/TrackerPrivate.h' ':!fillers/AppConfigFiller.h'); do
        case $header in *_p.h) internal=yes ;; *) internal=no ;; esac
        installed=no
        [ -e "build/include/zelvan/$(basename "$header")" ] && installed=yes
        [ $internal != $installed ] || misnamed+=("$header")
    done
    if [ ${#misnamed[@]} -gt 0 ]; then
        echo "installed and named _p.h, or internal without it: ${misnamed[*]}" >&2
        exit 1
    fi
    say "clang-tidy: the checks of .clang-tidy over every file that this build compiles"
    run-clang-tidy -p build -quiet -j "$jobs" "^$root/(platform|tracker|fillers|tools|tests|examples)/" \
        >build/clang-tidy.log 2>&1 || { grep -E "(warning|error):" build/clang-tidy.log | sort -u; exit 1; }
    say "clang-tidy: no findings"
    ;;
windows)
    ensure_packages build-essential cmake libgtest-dev libgmock-dev libboost-dev \
        g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev xz-utils \
        wine64 wine xvfb xauth
    qt=$(tools/windows/build-qt.sh "$jobs")
    export ZELVAN_QT_WINDOWS=$qt
    # Boost's headers alone: the host's include directory would bring glibc's.
    mkdir -p build-windows/boost
    ln -sfn /usr/include/boost build-windows/boost/boost
    configure_and_build windows
    cmake --install build-windows --prefix build-windows/prefix >/dev/null
    say "making the Wine prefix"
    prefix=$root/build-windows/wineprefix
    build-windows/run-under-wine wineboot --init
    # One Wine server for the whole run, and the prefix's services with it,
    # started here and not by a test, whose output they would hold open: the
    # tests start Wine programs in parallel, and a server on its way out races
    # with the next one. A test that fails is run once more, since Wine's start
    # is not always sure under load; a test that fails twice fails the mode.
    WINEPREFIX=$prefix wineserver -w
    WINEPREFIX=$prefix wineserver -p
    trap 'WINEPREFIX=$prefix wineserver -k' EXIT
    build-windows/run-under-wine wineboot
    # Tests that need no screen use Qt's offscreen platform; those that check
    # screens start an X server for the windows platform.
    run_tests windows --repeat until-pass:2
    say "Qt for Windows:      $qt"
    say "installed for hosts: $root/build-windows/prefix (a host adds both to CMAKE_PREFIX_PATH)"
    say "run a program:       build-windows/run-under-wine build-windows/bin/zelvan-enrich.exe --pretty"
    ;;
package)
    # The Debian packages: made, checked with lintian, installed into a
    # throwaway root (a copy of this machine's system, and a minimal Debian 12
    # made by debootstrap), built against, and their ABI compared with the
    # last release's.
    ensure_packages "${build_packages[@]}" dpkg-dev lintian meson ninja-build debootstrap \
        abi-dumper abi-compliance-checker universal-ctags util-linux
    cmake --workflow --preset package
    ;;
sdk)
    # The Windows SDK: a Debug and a Release build against Qt for Windows
    # (built once), installed together into one zip and checked.
    ensure_packages build-essential cmake libboost-dev g++-mingw-w64-x86-64-posix \
        binutils-mingw-w64-x86-64 dpkg-dev xz-utils wine64 wine unzip perl
    cmake --workflow --preset sdk
    say "packages: $root/build-sdk/Release/packages"
    ;;
arm64)
    # Debian's arm64 libraries beside the machine's own (multiarch).
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        say "adding the arm64 architecture to dpkg"
        as_root dpkg --add-architecture arm64
        as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
    fi
    ensure_packages build-essential cmake pkg-config g++-aarch64-linux-gnu qemu-user libboost-dev \
        qtbase5-dev:arm64 qtbase5-private-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64 \
        pci.ids xvfb xauth x11-xserver-utils fonts-dejavu-core strace
    configure_and_build arm64
    # QProcess asks the kernel for CLONE_PIDFD, which qemu-user 7.2 refuses: the
    # test preset leaves out the tests that start zelvan-enrich from inside a
    # test program (the machine's own builds run them); CTest runs zelvan-enrich
    # itself here.
    run_tests arm64
    ;;
mingw)
    ensure_packages build-essential cmake libgtest-dev g++-mingw-w64-x86-64-posix wine64 wine
    configure_and_build mingw
    run_tests mingw
    ;;
*)
    echo "usage: ./build.sh MODE, where MODE is one of (docs/building.md says more):"
    grep '^\./build\.sh [a-z0-9]* *#' docs/building.md
    case $mode in '' | help | -h | --help) exit 0 ;; esac
    exit 2
    ;;
esac
