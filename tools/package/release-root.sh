#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Makes, once, a clean root of a Debian release in which the source package
# builds and its packages are checked without network: debootstrap's minbase,
# the build dependencies that debian/control names and what the checks run
# there (lintian, Meson). It is kept in the cache folder under a name that
# holds the release and a key of what it holds, and made under a lock, so that
# builds on one machine share it; roots of the release with another key go.
# Prints the root. ARCH is this machine's architecture by default; another
# (i386 on amd64) makes a root of that architecture, which builds natively.
#
#   tools/package/release-root.sh RELEASE [ARCH]
#
# Runs as root; needs debootstrap, and the network while the root is made.
set -euo pipefail

release=$1
arch=${2:-$(dpkg --print-architecture)}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cache=${ZELVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvan}
mirror=${ZELVAN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
checks=(lintian meson ninja-build binutils make qmake6)

# The key: the build dependencies (not the rest of the source's fields) and the checks.
key=$( (awk '/^[^ ]/ { in_field = /^Build-Depends/ } in_field' "$source_dir/debian/control"; printf '%s\n' "${checks[@]}") |
      sha256sum | cut -c1-12)
name=debian-$release-build
[ "$arch" = "$(dpkg --print-architecture)" ] || name=debian-$release-$arch-build
root="$cache/$name-$key"
mkdir -p "$cache"
exec 9>"$cache/$name.lock"
flock 9
if [ -f "$root/.complete" ]; then
    echo "$root"
    exit 0
fi
for old in "$cache/$name-"*; do
    [ -d "$old" ] && [ "$old" != "$root" ] && rm -rf "$old"
done
log="$cache/$name.log"
echo "==> a clean Debian $release $arch root for the source package (once): debootstrap, build dependencies" >&2
rm -rf "$root"
debootstrap --variant=minbase --arch="$arch" "$release" "$root" "$mirror" >"$log" 2>&1 ||
    { tail -n 20 "$log" >&2; exit 1; }
mkdir -p "$root/tmp/zelvan-source/debian"
cp "$source_dir/debian/control" "$root/tmp/zelvan-source/debian/"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
unshare --mount --pid --fork --propagation private bash -euo pipefail -c '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    chroot "$root" env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -euo pipefail -c "
            apt-get update -qq
            apt-get install -y -qq --no-install-recommends build-essential fakeroot $*
            apt-get build-dep -y -qq --no-install-recommends /tmp/zelvan-source
            apt-get clean"
' release-root "$root" "${checks[@]}" >>"$log" 2>&1 || { tail -n 20 "$log" >&2; exit 1; }
rm -rf "$root/tmp/zelvan-source"
touch "$root/.complete"
echo "$root"
