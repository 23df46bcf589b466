#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# What build.sh does when another apt is at work, in a throwaway copy of this
# machine's system (tools/package/throwaway-root.sh): another process holds
# the package lists' lock, as apt-get update holds it, for SECONDS while
# tools/install-packages.sh installs a missing package, in a German user's
# locale. The install must say what it waits for, wait, and install the
# package once the lock is free.
#
#   tools/ci/apt-lock-test.sh [SECONDS]
#
# Runs as root; needs the network.
set -euo pipefail

seconds=${1:-20}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${2:-}" != --inside ]; then
    exec "$source_dir/tools/package/throwaway-root.sh" / --bind "$source_dir" -- \
        "$source_dir/tools/ci/apt-lock-test.sh" "$seconds" --inside
fi

fail() { echo "apt-lock-test: $*" >&2; exit 1; }
# A small package that this machine does not have.
package=hello
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    dpkg --purge "$package" >/dev/null
fi

lock=/var/lib/apt/lists/lock
coproc holder { "$source_dir/tools/ci/hold-apt-lock.sh" "$lock" "$seconds"; }
read -r held <&"${holder[0]}" || true
[ "$held" = held ] || fail "could not hold $lock"
started=$SECONDS
# In a German user's locale, whose apt says "Sperre" where it says "lock".
output=$(LANG=C.UTF-8 LANGUAGE=de "$source_dir/tools/install-packages.sh" "$package" 2>&1) ||
    fail "the install failed: $output"
waited=$((SECONDS - started))
printf '%s\n' "$output"
grep -q "waiting for another apt to let go of $lock" <<<"$output" ||
    fail "the install did not say that it waits for $lock"
[ "$waited" -ge $((seconds / 2)) ] || fail "the install ended after $waited s, before the lock was free"
dpkg-query -W -f='${Status}' "$package" | grep -q 'install ok installed' || fail "$package is not installed"
echo "==> waited $waited s for $lock, then installed $package"
