#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Compares the exported ABI of a build (with debug information) with the last
# release's, kept in tools/release/abi/<version>/ (dump-abi.sh): a symbol
# removed or a type changed fails, unless the major version moved. Additions
# pass. The reports (HTML) and this build's dumps (WORK-FOLDER/new/VERSION)
# are written to WORK-FOLDER. NEW is a build folder, or a folder of dumps;
# BASELINES (tools/release/abi by default) holds a folder per release.
#
#   tools/release/check-abi.sh NEW VERSION WORK-FOLDER [BASELINES]
set -euo pipefail

new=$(realpath "$1")
version=$2
work=$(realpath -m "$3")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
baselines=$(realpath "${4:-$source_dir/tools/release/abi}")
released=$(find "$baselines" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort -V | tail -n 1)

say() { printf '==> %s\n' "$*"; }
rm -rf "$work" && mkdir -p "$work/old" "$work/new" "$work/this"
if ls "$new"/*.dump.xz >/dev/null 2>&1; then
    cp -r "$new" "$work/new/$version"
else
    "$source_dir/tools/release/dump-abi.sh" "$new" "$version" "$work/new/$version"
fi
failed=0
for dump in "$baselines/$released"/*.dump.xz; do
    library=$(basename "$dump" .dump.xz)
    xz -dc "$dump" >"$work/old/$library.dump"
    xz -dc "$work/new/$version/$library.dump.xz" >"$work/this/$library.dump"
    say "ABI of $library: $released against $version"
    if abi-compliance-checker -l "$library" -old "$work/old/$library.dump" \
        -new "$work/this/$library.dump" -report-path "$work/$library.html" >"$work/$library.log" 2>&1; then
        grep -E '^(Binary|Source) compatibility' "$work/$library.log" | sed 's/^/    /'
        continue
    fi
    grep -E 'compatibility|problems|removed' "$work/$library.log" | sed 's/^/    /' || cat "$work/$library.log"
    if [ "${version%%.*}" -gt "${released%%.*}" ]; then
        say "$library breaks the ABI of $released, and the major version moved to ${version%%.*}: allowed"
    else
        echo "check-abi: $library $version breaks the ABI of $released without a new major version;" \
             "see $work/$library.html" >&2
        failed=1
    fi
done
exit $failed
