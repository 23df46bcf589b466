#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Runs ./build.sh MODE... (demo and test by default) on a clone of this
# checkout inside a fresh minimal root of a release: what the README promises
# a fresh machine of Debian 12 (bookworm), Debian 13 (trixie) or Ubuntu 24.04
# (noble). The release's base root is made once by debootstrap and kept in
# the cache folder, under a lock and a name keyed by how it is made; each run
# gets a throwaway overlay of it on disk, in a mount namespace of its own, so
# the machine's own system and the base root are left as they are. Packages
# downloaded are kept per release, beside the root, and so is the test log of
# the last run (fresh-RELEASE-LastTest.log).
#
# Exits 77 (skipped) when the release's archive cannot be reached; with
# ZELVAN_HOLD_APT_LISTS=SECONDS another process holds the package lists' lock
# for that long as build.sh starts, as a fresh machine's daily update does.
#
#   tools/release/fresh-root-test.sh RELEASE [MODE]...
#
# Runs as root (debootstrap, overlayfs, chroot); needs debootstrap, curl and
# the network.
set -euo pipefail

release=$1
shift
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(demo test)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cache=${ZELVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvan}
say() { printf '==> %s\n' "$*"; }

keyring=""
case $release in
bookworm | trixie)
    mirror=${ZELVAN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
    sources="deb $mirror $release main
deb $mirror $release-updates main
deb http://deb.debian.org/debian-security $release-security main"
    ;;
noble)
    mirror=${ZELVAN_UBUNTU_MIRROR:-http://archive.ubuntu.com/ubuntu}
    sources="deb $mirror $release main restricted universe
deb $mirror $release-updates main restricted universe
deb $mirror $release-security main restricted universe"
    # Debian 12 has no Ubuntu keyring: Ubuntu's own package, checked against
    # the digest it had when this was written.
    keyring_deb=ubuntu-keyring_2023.11.28.1_all.deb
    keyring_sha256=36de43b15853ccae0028e9a767613770c704833f82586f28eb262f0311adb8a8
    keyring=$cache/ubuntu-archive-keyring.gpg
    ;;
*)
    echo "fresh-root-test: no such release here: $release (bookworm, trixie or noble)" >&2
    exit 2
    ;;
esac

"$source_dir/tools/install-packages.sh" debootstrap curl git util-linux
if ! curl -fsS --max-time 30 -o /dev/null "$mirror/dists/$release/Release"; then
    say "skipped: the $release archive ($mirror) cannot be reached from this machine"
    exit 77
fi

mkdir -p "$cache"
key=$(printf '%s\n' "$release" "$mirror" "$sources" minbase 1 | sha256sum | cut -c1-12)
base="$cache/fresh-$release-$key"
exec 9>"$cache/fresh-$release.lock"
flock 9
if [ ! -f "$base/.complete" ]; then
    for old in "$cache/fresh-$release-"*; do
        [ -d "$old" ] && [ "$old" != "$base" ] && rm -rf "$old"
    done
    say "a fresh $release root (once): debootstrap"
    options=(--variant=minbase)
    if [ -n "$keyring" ]; then
        work=$(mktemp -d)
        curl -fsS --max-time 60 -o "$work/$keyring_deb" \
            "$mirror/pool/main/u/ubuntu-keyring/$keyring_deb"
        echo "$keyring_sha256  $work/$keyring_deb" | sha256sum -c --quiet
        dpkg-deb --fsys-tarfile "$work/$keyring_deb" |
            tar -xO ./usr/share/keyrings/ubuntu-archive-keyring.gpg >"$keyring"
        rm -rf "$work"
        options+=(--keyring="$keyring" --components=main,universe)
        # Debian 12's debootstrap knows Ubuntu's releases up to 22.10; later
        # ones are made the same way.
        script=/usr/share/debootstrap/scripts/gutsy
    else
        script=""
    fi
    rm -rf "$base"
    log="$cache/fresh-$release.log"
    debootstrap "${options[@]}" "$release" "$base" "$mirror" $script >"$log" 2>&1 ||
        { tail -n 20 "$log" >&2; exit 1; }
    printf '%s\n' "$sources" >"$base/etc/apt/sources.list"
    rm -f "$base"/var/cache/apt/archives/*.deb
    touch "$base/.complete"
fi
flock -u 9

archives="$cache/fresh-$release-archives"
mkdir -p "$archives/partial"
upper=$(mktemp -d "$cache/fresh-$release-run.XXXXXX")
trap 'rm -rf "$upper"' EXIT
git clone --quiet "$source_dir" "$upper/src"
say "in a fresh $release root: ./build.sh ${modes[*]}"
mkdir "$upper/layers"
status=0
"$source_dir/tools/package/throwaway-root.sh" "$base" --layers "$upper/layers" \
    --bind "$upper/src:/src" --bind "$archives:/var/cache/apt/archives" -- \
    bash -euo pipefail -c '
        hold=$1; shift
        cd /src
        if [ "$hold" -gt 0 ]; then
            tools/ci/hold-apt-lock.sh /var/lib/apt/lists/lock "$hold" & sleep 1
        fi
        for mode in "$@"; do
            start=$SECONDS
            ./build.sh "$mode"
            echo "==> ./build.sh $mode: $((SECONDS - start)) s"
        done' fresh-root "${ZELVAN_HOLD_APT_LISTS:-0}" "${modes[@]}" || status=$?
# The test log of the last run, for a look at what passed too.
cp "$upper/src/build/Testing/Temporary/LastTest.log" "$cache/fresh-$release-LastTest.log" 2>/dev/null ||
    true
exit $status
