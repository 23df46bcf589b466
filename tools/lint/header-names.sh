#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# A library header is installed (staged under BUILD/include/zelvan), or is
# internal and ends in _p.h. The tracker's private record and the internal
# filler keep their long-standing names.
#
#   tools/lint/header-names.sh BUILD-FOLDER
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/../.."
misnamed=()
for header in $(git ls-files 'platform/*.h' 'tracker/*.h' 'fillers/*.h' 'consent/*.h' \
                    ':!tracker/TrackerPrivate.h' ':!fillers/AppConfigFiller.h'); do
    case $header in *_p.h) internal=yes ;; *) internal=no ;; esac
    installed=no
    [ -e "$build/include/zelvan/$(basename "$header")" ] && installed=yes
    [ $internal != $installed ] || misnamed+=("$header")
done
if [ ${#misnamed[@]} -gt 0 ]; then
    echo "installed and named _p.h, or internal without it: ${misnamed[*]}" >&2
    exit 1
fi
