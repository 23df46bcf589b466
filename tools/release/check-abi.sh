#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Compares the exported ABI of a build (with debug information) with that of
# every release up to its version, kept in tools/release/abi/<version>/
# (dump-abi.sh): a symbol removed or a type changed fails, unless the major
# version moved since that release. Additions pass. The reports (HTML) and this build's dumps (WORK-FOLDER/new/VERSION)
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
# Every release up to VERSION (1.2.0+git... comes after 1.2.0, and is checked
# against 1.2.0 too).
releases=()
for folder in "$baselines"/*/; do
    released=$(basename "$folder")
    [ "$(printf '%s\n' "$released" "$version" | sort -V | tail -n 1)" = "$version" ] && releases+=("$released")
done
[ ${#releases[@]} -gt 0 ] || { echo "check-abi: no release up to $version in $baselines" >&2; exit 1; }

say() { printf '==> %s\n' "$*"; }
rm -rf "$work" && mkdir -p "$work/new" "$work/this"
if ls "$new"/*.dump.xz >/dev/null 2>&1; then
    cp -r "$new" "$work/new/$version"
else
    "$source_dir/tools/release/dump-abi.sh" "$new" "$version" "$work/new/$version"
fi
failed=0
for released in $(printf '%s\n' "${releases[@]}" | sort -V); do
    mkdir -p "$work/old/$released"
    for dump in "$baselines/$released"/*.dump.xz; do
        library=$(basename "$dump" .dump.xz)
        report="$work/$library-$released"
        xz -dc "$dump" >"$work/old/$released/$library.dump"
        xz -dc "$work/new/$version/$library.dump.xz" >"$work/this/$library.dump"
        say "ABI of $library: $released against $version"
        if abi-compliance-checker -l "$library" -old "$work/old/$released/$library.dump" \
            -new "$work/this/$library.dump" -report-path "$report.html" >"$report.log" 2>&1; then
            grep -E '^(Binary|Source) compatibility' "$report.log" | sed 's/^/    /'
            continue
        fi
        grep -E 'compatibility|problems|removed' "$report.log" | sed 's/^/    /' || cat "$report.log"
        if [ "${version%%.*}" -gt "${released%%.*}" ]; then
            say "$library breaks the ABI of $released, and the major version moved to ${version%%.*}: allowed"
        else
            echo "check-abi: $library $version breaks the ABI of $released without a new major version;" \
                 "see $report.html" >&2
            failed=1
        fi
    done
done
exit $failed
