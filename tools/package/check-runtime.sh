#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Installs the runtime package alone, with apt, into a throwaway copy of a
# minimal root of the Debian release it was built for (debootstrap, made once
# and kept in the cache folder), and runs the host that check-deb.sh built: an
# end user's machine, where nothing of a -dev package may be needed. Prints
# what installing it pulls in.
#
#   tools/package/check-runtime.sh RELEASE RUNTIME.deb PREBUILT-HOST
#
# Runs as root; needs debootstrap and the network.
set -euo pipefail

release=$1
deb=$(realpath "$2")
host=$(realpath "$3")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cache=${ZELVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvan}

if [ "${4:-}" != --inside ]; then
    base="$cache/debian-$release-minbase"
    mkdir -p "$cache"
    exec 9>"$cache/debian-$release-minbase.lock"
    flock 9
    if [ ! -f "$base/.complete" ]; then
        echo "==> a minimal Debian $release root (once): debootstrap --variant=minbase $release" >&2
        rm -rf "$base"
        debootstrap --variant=minbase "$release" "$base" "${ZELVAN_DEBIAN_MIRROR:-http://deb.debian.org/debian}" \
            >"$cache/debootstrap-$release.log" 2>&1 || { tail -n 20 "$cache/debootstrap-$release.log" >&2; exit 1; }
        touch "$base/.complete"
    fi
    flock -u 9
    exec "$source_dir/tools/package/throwaway-root.sh" "$base" --bind "$source_dir" \
        --bind "$(dirname "$deb")" --bind "$(dirname "$host")" -- \
        "$source_dir/tools/package/check-runtime.sh" "$release" "$deb" "$host" --inside
fi

say() { printf '==> %s\n' "$*"; }
fail() { echo "check-runtime: $*" >&2; exit 1; }
before=$(dpkg-query -W -f='${Package}\n' | sort)
say "apt-get install $(basename "$deb") into a minimal Debian $release root"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "$deb" >/tmp/install.log 2>&1 ||
    { tail -n 20 /tmp/install.log >&2; fail "the runtime package did not install"; }
added=$(comm -13 <(echo "$before") <(dpkg-query -W -f='${Package}\n' | sort))
size=$(dpkg-query -W -f='${Installed-Size}\n' $added | awk '{ kb += $1 } END { print int(kb / 1024) }')
say "it pulled in $(echo "$added" | wc -l) packages, $size MB installed"
development=$(echo "$added" | grep -E -- '-dev$' || true)
[ -z "$development" ] || fail "the runtime package pulls in development packages: $development"
# A Qt 6 runtime needs nothing of Qt 5.
case $(basename "$deb") in
*qt6*)
    qt5=$(echo "$added" | grep -E -- '^libqt5' || true)
    [ -z "$qt5" ] || fail "the Qt 6 runtime package pulls in Qt 5: $qt5" ;;
esac
say "the prebuilt host runs with the runtime package alone"
QT_QPA_PLATFORM=offscreen "$host" | tail -n 1
