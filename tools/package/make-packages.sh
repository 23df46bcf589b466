#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Makes a build's packages with CPack into a fresh folder, with SHA256SUMS
# beside them, and prints their sizes.
#
#   tools/package/make-packages.sh BUILD-FOLDER OUTPUT-FOLDER [CPACK-OPTION]...
set -euo pipefail

build=$(realpath "$1")
output=$(realpath -m "$2")
shift 2
rm -rf "$output"
cpack --config "$build/CPackConfig.cmake" -B "$output" "$@" >"$build/cpack.log" 2>&1 ||
    { cat "$build/cpack.log" >&2; exit 1; }
rm -rf "$output/_CPack_Packages"
cd "$output"
sha256sum -- *.deb *.zip 2>/dev/null >SHA256SUMS || true
[ -s SHA256SUMS ] || { echo "make-packages: CPack made no package" >&2; exit 1; }
for package in $(cut -d' ' -f3 SHA256SUMS); do
    printf '==> %s, %s bytes\n' "$package" "$(stat -c %s "$package")"
done
