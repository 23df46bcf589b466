#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Downloads the source of a Debian package into a folder, through a private
# apt configuration whose source entries are the machine's own package
# entries as deb-src: the machine's files stay as they are. Unpacks the
# upstream tarball there and prints the folder it made.
#
#   tools/debian-source.sh PACKAGE[=VERSION] FOLDER
#
# Needs dpkg-dev; build.sh installs it.
set -euo pipefail

package=$1
work=$2
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    sed -n 's/^Types:.*\bdeb\b.*$/Types: deb-src/p; /^Types:/!p' "$list" \
        > "$work/apt/sources.list.d/$(basename "$list")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list > "$work/apt/sources.list"
else
    : > "$work/apt/sources.list"
fi
apt_options=(-o APT::Sandbox::User=root -o "Dir::Etc::SourceList=$work/apt/sources.list"
             -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
             -o "Dir::State::Lists=$work/apt/lists"
             -o "Dir::Cache=$work/apt/cache")
apt-get "${apt_options[@]}" update -qq >&2
(cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "$package" >&2)
tar -C "$work" -xf "$work/${package%%=*}"_*.orig.tar.xz
find "$work" -mindepth 1 -maxdepth 1 -type d ! -name apt -print -quit
