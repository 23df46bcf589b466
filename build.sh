#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# One entry point for building, testing and measuring on Debian 12 and 13 and
# Ubuntu 24.04:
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

# The Debian packages of each mode: tools/mode-packages.sh.
. tools/mode-packages.sh

say() { printf '==> %s\n' "$*"; }

# Installs those of the mode's packages that are missing (as root, or through
# sudo), waiting for another apt at work: tools/install-packages.sh.
ensure_packages() {
    local packages
    mapfile -t packages < <(packages_of "$1")
    tools/install-packages.sh "${packages[@]}"
}

# Every mode but demo and bench is a workflow preset of CMakePresets.json
# (cmake --list-presets=workflow), from configure to its last check; this
# script installs the Debian packages a mode needs and runs the workflow, then
# lists the tests that passed only when CTest ran them again.
# workflow <preset>
workflow() {
    local marker
    marker=$(mktemp)
    local status=0
    cmake --workflow --preset "$1" || status=$?
    tools/ci/retried-tests.sh "$root" "$marker" | sed 's/^/==> /'
    rm -f "$marker"
    return $status
}

mode=${1:-}
case "$mode" in
modes)
    # The modes that check the project, one per workflow preset: what .ci/run runs.
    ensure_packages modes >&2
    cmake --list-presets=workflow | sed -n 's/^ *"\([^"]*\)".*/\1/p'
    ;;
demo)
    ensure_packages demo
    cmake --preset demo >/dev/null
    cmake --build --preset demo
    say "zelvan-enrich --pretty"
    build/tools/zelvan-enrich/zelvan-enrich --pretty
    ;;
bench)
    ensure_packages bench
    cmake --preset bench >/dev/null
    cmake --build --preset bench
    cmake --build --preset bench --target bench
    ;;
test | asan | tsan)
    ensure_packages "$mode"
    workflow "$mode"
    ;;
valgrind)
    ensure_packages valgrind
    workflow valgrind
    ;;
fuzz)
    ensure_packages fuzz
    workflow fuzz
    ;;
qt6)
    # Configuring makes QtWayland's private headers for Qt 6 once
    # (tools/qt6-wayland-headers.sh); a fixture builds the Qt 5 zelvan-enrich
    # to compare the two on one display.
    ensure_packages qt6
    workflow qt6
    ;;
lint)
    ensure_packages lint
    workflow lint
    ;;
windows)
    ensure_packages windows
    # Configuring builds Qt for Windows once (tools/windows/build-qt.sh); the
    # tests make the Wine prefix and its one server as a fixture, and a test
    # that fails is run once more, since Wine's start is not always sure under
    # load: it is listed at the end when it passed only then.
    workflow windows
    say "run a program: build-windows/run-under-wine build-windows/bin/zelvan-enrich.exe --pretty"
    ;;
windows-x86)
    # The same for 32-bit Windows: Qt for Windows i686 (built once), every test
    # under Wine's WoW64, whose 32-bit half (wine32) comes from i386 multiarch.
    ensure_packages windows-x86
    workflow windows-x86
    say "run a program: build-windows-x86/run-under-wine build-windows-x86/bin/zelvan-enrich.exe --pretty"
    ;;
package)
    # The Debian source package (debian/), built with dpkg-buildpackage for
    # Debian 12 and 13, each in a clean root of its own made once by
    # debootstrap and used without network; its packages checked there with
    # lintian and the control-field table, installed and built against, the
    # runtime package alone in a minimal root, an upgrade from 1.0.0; two
    # builds in two folders compared; the ABI compared with the last release's.
    ensure_packages package
    workflow package
    say "packages: $root/build-package/packages/bookworm $root/build-package/packages/trixie"
    ;;
sdk)
    # The Windows SDKs, x64 and x86: for each, a Debug and a Release build
    # against Qt for Windows of its architecture (built once), installed
    # together into one zip and checked; the x86 one under Wine's WoW64.
    ensure_packages sdk
    workflow sdk
    say "packages: $root/build-sdk/Release/packages $root/build-sdk-x86/Release/packages"
    ;;
arm64)
    # Debian's arm64 libraries beside the machine's own (multiarch).
    ensure_packages arm64
    # QProcess asks the kernel for CLONE_PIDFD, which qemu-user 7.2 refuses: the
    # test preset leaves out the tests labelled starts-programs (the machine's
    # own builds run them); CTest runs zelvan-enrich itself here.
    workflow arm64
    ;;
mingw)
    ensure_packages mingw
    workflow mingw
    ;;
*)
    echo "usage: ./build.sh MODE, where MODE is one of (docs/building.md says more):"
    grep '^\./build\.sh [a-z0-9-]* *#' docs/building.md
    case $mode in '' | help | -h | --help) exit 0 ;; esac
    exit 2
    ;;
esac
