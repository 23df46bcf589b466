# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# shellcheck shell=bash
# The Debian packages that each mode of build.sh needs, in one place: build.sh
# installs a mode's before it runs it, and .ci/run those that Qt for Windows
# is built with while the first modes run. Sourced (bash):
#
#   . tools/mode-packages.sh
#   packages_of MODE    # one argument of tools/install-packages.sh a line
#
# "--architecture ARCH" first where the mode needs a foreign architecture's.

# What building needs, and what the tests need besides.
build_packages=(build-essential cmake pkg-config qtbase5-dev qtbase5-private-dev libboost-dev pci.ids
                qtwayland5 qtwayland5-private-dev libwayland-dev)
# kscreen-doctor, which sets kwin's outputs in the tests, is Plasma 5's on
# Debian 12 and Ubuntu 24.04 and Plasma 6's (with Qt 6's Wayland platform) on
# Debian 13 and later.
kscreen_packages=(libkscreen-bin qt6-wayland)
if [ -r /etc/os-release ]; then
    case $(. /etc/os-release && echo "${VERSION_CODENAME:-}") in
    bookworm | jammy | noble) kscreen_packages=(libkf5screen-bin) ;;
    esac
fi
base_packages=("${build_packages[@]}" libgtest-dev libgmock-dev xvfb xauth x11-xserver-utils fonts-dejavu-core
               meson ninja-build strace weston sway kwin-wayland mutter xwayland dbus-daemon
               dpkg-dev xz-utils libwayland-bin git wayland-utils "${kscreen_packages[@]}")
# tools/windows/build-qt.sh for each architecture (the Qt source is that of
# the machine's qtbase5-dev).
qt_for_windows_x86_64=(build-essential qtbase5-dev dpkg-dev xz-utils g++-mingw-w64-x86-64-posix
                       binutils-mingw-w64-x86-64)
qt_for_windows_i686=(build-essential qtbase5-dev dpkg-dev xz-utils g++-mingw-w64-i686-posix
                     binutils-mingw-w64-i686)

packages_of() {
    local packages=()
    case $1 in
    modes) packages=(cmake) ;;
    demo) packages=("${build_packages[@]}") ;;
    bench) packages=("${base_packages[@]}" libbenchmark-dev) ;;
    test | asan | tsan) packages=("${base_packages[@]}") ;;
    valgrind) packages=("${base_packages[@]}" valgrind) ;;
    fuzz) packages=("${base_packages[@]}" clang libclang-rt-14-dev) ;;
    qt6)
        packages=("${base_packages[@]}" qt6-base-dev qt6-base-private-dev qt6-5compat-dev qmake6 libgl-dev
                  qt6-wayland qt6-wayland-dev qt6-wayland-dev-tools libwayland-bin dpkg-dev xz-utils) ;;
    lint) packages=("${base_packages[@]}" clang-format clang-tidy git qttools5-dev-tools) ;;
    windows)
        packages=("${qt_for_windows_x86_64[@]}" cmake libgtest-dev libgmock-dev libboost-dev
                  wine64 wine xvfb xauth util-linux) ;;
    windows-x86)
        packages=(--architecture i386 "${qt_for_windows_i686[@]}" cmake libgtest-dev libgmock-dev
                  libboost-dev wine64 wine wine32:i386 xvfb xauth util-linux) ;;
    package)
        packages=("${build_packages[@]}" dpkg-dev debootstrap git xz-utils abi-dumper abi-compliance-checker
                  universal-ctags util-linux binutils) ;;
    sdk)
        packages=(--architecture i386 "${qt_for_windows_x86_64[@]}" "${qt_for_windows_i686[@]}" cmake
                  libboost-dev wine64 wine wine32:i386 unzip perl) ;;
    arm64)
        packages=(--architecture arm64 build-essential cmake pkg-config g++-aarch64-linux-gnu qemu-user
                  libboost-dev qtbase5-dev:arm64 qtbase5-private-dev:arm64 libgtest-dev:arm64
                  libgmock-dev:arm64 pci.ids xvfb xauth x11-xserver-utils fonts-dejavu-core strace) ;;
    mingw) packages=(build-essential cmake libgtest-dev g++-mingw-w64-x86-64-posix wine64 wine) ;;
    qt-for-windows) packages=("${qt_for_windows_x86_64[@]}" "${qt_for_windows_i686[@]}") ;;
    *) return 1 ;;
    esac
    printf '%s\n' "${packages[@]}"
}
