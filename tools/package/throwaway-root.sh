#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Runs a command as root inside a throwaway copy of a system root: an overlay
# whose lower layer is BASE (/ for this machine, or a debootstrap root) and
# whose upper layer is a tmpfs, or with --layers an empty folder on disk (for
# what is too big for memory, the caller removes it), in a mount namespace of
# its own. What the command installs or removes is gone when it ends; the
# folders named with --bind are seen at their own paths inside, or at INSIDE,
# and what is written there stays. With --no-network the command runs in a
# network namespace of its own, with no network at all.
#
#   tools/package/throwaway-root.sh BASE [--no-network] [--layers FOLDER]
#       [--bind FOLDER[:INSIDE]]... -- COMMAND [ARGUMENT]...
#
# Needs root (mount namespaces, overlayfs, chroot).
set -euo pipefail

base=$(realpath "$1")
shift
binds=()
layers=""
namespaces=(--mount --pid)
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case $1 in
    --bind)
        inside=${2#*:}
        [ "$inside" != "$2" ] || inside=$(realpath "$2")
        binds+=("$(realpath "${2%%:*}"):$inside")
        shift 2
        ;;
    --layers) layers=$(realpath "$2"); shift 2 ;;
    --no-network) namespaces+=(--net); shift ;;
    *) echo "throwaway-root: unknown option $1" >&2; exit 2 ;;
    esac
done
shift

exec unshare "${namespaces[@]}" --fork --propagation private bash -euo pipefail -c '
    base=$1 layers=$2; shift 2
    binds=(); while [ "$1" != "--" ]; do binds+=("$1"); shift; done; shift
    if [ -z "$layers" ]; then
        layers=$(mktemp -d /tmp/throwaway-root.XXXXXX)
        mount -t tmpfs tmpfs "$layers"
    fi
    mkdir "$layers/upper" "$layers/work" "$layers/root"
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$layers/upper,workdir=$layers/work" \
        "$layers/root"
    root=$layers/root
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    [ -e /etc/resolv.conf ] && cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    for bind in "${binds[@]}"; do
        mkdir -p "$root${bind#*:}"
        mount --bind "${bind%%:*}" "$root${bind#*:}"
    done
    status=0
    chroot "$root" env -i HOME=/root LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        "$@" || status=$?
    umount -R "$root"
    if mountpoint -q "$layers"; then umount "$layers" && rmdir "$layers"; fi
    exit $status
' throwaway-root "$base" "$layers" "${binds[@]}" -- "$@"
