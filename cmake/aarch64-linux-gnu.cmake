# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Cross-compiles for 64-bit ARM Linux with Debian's aarch64 cross compiler,
# against the arm64 libraries that Debian's multiarch installs beside the
# machine's own; the programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and packages of the target's architecture only; programs (moc,
# the host's tools) of the machine's own.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64 CACHE FILEPATH "Runs the arm64 programs")
