#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Installs those of the Debian packages named that are missing, with apt-get
# (as root, or through sudo), and says which; with --architecture, adds that
# architecture to dpkg first (multiarch: arm64 libraries, i386's wine32).
# build.sh installs what each mode needs through it.
#
#   tools/install-packages.sh [--architecture ARCH]... PACKAGE[:ARCH]...
#
# Another apt at work (a fresh machine's daily update, unattended upgrades) is
# waited for, at most ZELVAN_APT_WAIT seconds (600 by default): apt-get waits
# for dpkg's lock by itself when told to, but stops at once on the package
# lists' lock and the archives' lock, so a call that stops on a lock is made
# again every few seconds, saying which lock and who holds it.
set -euo pipefail

say() { printf '==> %s\n' "$*"; }

# Runs a command as root: directly, or through sudo where there is one.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "install-packages: run as root, or where sudo exists: $*" >&2
        exit 1
    fi
}

wait_limit=${ZELVAN_APT_WAIT:-600}
# apt-get ARGUMENT...: apt-get as root, made again while another apt holds a
# lock, until it has waited wait_limit seconds in all.
apt_get() {
    local log status started=$SECONDS said=""
    log=$(mktemp)
    while :; do
        status=0
        # apt's messages in English, whatever the user's locale: the lock is
        # recognised by them.
        as_root env DEBIAN_FRONTEND=noninteractive LC_ALL=C LANGUAGE= \
            apt-get -o DPkg::Lock::Timeout="$wait_limit" "$@" 2>"$log" || status=$?
        if [ $status -eq 0 ] || ! grep -q 'Could not get lock' "$log"; then
            cat "$log" >&2
            rm -f "$log"
            return $status
        fi
        if [ $((SECONDS - started)) -ge "$wait_limit" ]; then
            cat "$log" >&2
            echo "install-packages: another apt still holds a lock after $wait_limit s" >&2
            rm -f "$log"
            return $status
        fi
        local lock
        lock=$(sed -n 's/^E: Could not get lock \([^ ]*[^ .]\)\.* *It is held by \(.*\)$/\1, held by \2/p' \
            "$log" | head -n 1)
        if [ "$said" != "$lock" ]; then
            say "waiting for another apt to let go of ${lock:-one of its locks}"
            said=$lock
        fi
        sleep 5
    done
}

architectures=()
while [ $# -gt 0 ] && [ "$1" = --architecture ]; do
    architectures+=("$2")
    shift 2
done

updated=""
for architecture in "${architectures[@]}"; do
    if [ "$architecture" != "$(dpkg --print-architecture)" ] &&
        ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        say "adding the $architecture architecture to dpkg"
        as_root dpkg --add-architecture "$architecture"
        apt_get update -qq
        updated=yes
    fi
done

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
say "installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "install-packages: these Debian packages are missing: ${missing[*]}" >&2
    echo "install-packages: install them as root, or run build.sh as root or where sudo exists" >&2
    exit 1
fi
[ -n "$updated" ] || apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
