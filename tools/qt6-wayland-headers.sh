#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# QtWayland's private client headers for the installed Qt 6, which Debian 12
# does not package: taken from Debian's own qt6-wayland source of the same
# version, with the protocol headers that QtWayland's build generates made
# the same way. Once: the result lives outside the checkout in a folder named
# after the version, so that later runs (and CI on the same machine) reuse it.
# Prints the include folder, for ZELVAN_QTWAYLAND_PRIVATE_HEADERS.
#
#   tools/qt6-wayland-headers.sh
#
# Needs qt6-wayland-dev, qt6-wayland-dev-tools, libwayland-bin, dpkg-dev and
# xz-utils; build.sh installs them.
set -euo pipefail

cache=${ZELVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvan}
version=$(dpkg-query -W -f='${Version}' qt6-wayland-dev)
prefix="$cache/qt6-wayland-private-headers-$version"
mkdir -p "$cache"
# Two builds on one machine wait for each other instead of deleting each
# other's work; the second finds the first one's result.
exec 9>"$cache/qt6-wayland-private-headers.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix/include"
    exit 0
fi

work="$cache/work-qt6-wayland-$version"
rm -rf "$work" "$prefix"
echo "==> QtWayland's private headers: fetching Debian's qt6-wayland source" >&2
source_dir=$("$(dirname "$0")/debian-source.sh" qt6-wayland "$work")

private="$prefix/include/QtWaylandClient/private"
mkdir -p "$private"
cp "$source_dir"/src/client/*_p.h "$private/"
scanner=/usr/lib/qt6/libexec/qtwaylandscanner
for protocol in wayland xdg-output-unstable-v1; do
    xml="$source_dir/src/3rdparty/protocol/$protocol.xml"
    wayland-scanner --strict --include-core-only client-header < "$xml" \
        > "$private/wayland-$protocol-client-protocol.h"
    "$scanner" client-header "$xml" --build-macro=QT_BUILD_WAYLANDCLIENT_LIB \
        --header-path=QtWaylandClient/private > "$private/qwayland-$protocol.h"
done
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix/include"
