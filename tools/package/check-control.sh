#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Compares the control fields, shlibs and symbols of the Debian packages in a
# folder with a table of what each must hold (tests/package/control-fields.table
# says how to read it). ROOT is the root they were built in, whose Qt the
# table's @QT_ABI@ and @QTWAYLAND@ stand for. Prints every expectation that
# fails; fails if any does, or if a package of the table is missing.
#
#   tools/package/check-control.sh TABLE DEB-FOLDER ROOT
set -euo pipefail

table=$1
debs=$(realpath "$2")
root=$(realpath "$3")

# The root's Qt: the ABI that the package of its QtCore library provides, and
# the version of its QtWayland client library.
in_root() { dpkg-query --admindir="$root/var/lib/dpkg" "$@"; }
owner_of() { in_root -S "*/$1" | head -n 1 | cut -d: -f1; }
qt_abi=$(in_root -W -f='${Provides}' "$(owner_of libQt5Core.so.5)" | grep -o 'qtbase-abi-[0-9-]*')
# The upstream version (its epoch kept) of the package that holds a file.
upstream_of() { in_root -W -f='${Version}' "$(owner_of "$1")" | sed 's/^\([0-9]*:\)\{0,1\}\([0-9.]*\).*/\1\2/'; }
qtwayland=$(upstream_of libQt5WaylandClient.so.5)
qt6_abi=$(in_root -W -f='${Provides}' "$(owner_of libQt6Core.so.6)" | grep -o 'qt6-base-\(private-\)\{0,1\}abi ([^)]*)')
# A QtWayland of Qt 6 whose private headers the root has: only that one.
qt6wayland_breaks=""
if in_root -W -f='${db:Status-Abbrev}' qt6-wayland-private-dev 2>/dev/null | grep -q '^ii'; then
    qt6wayland=$(upstream_of libQt6WaylandClient.so.6)
    next=$(echo "$qt6wayland" | awk -F. '{ $NF += 1; print }' OFS=.)
    qt6wayland_breaks="libqt6waylandclient6 (<< $qt6wayland~), libqt6waylandclient6 (>= $next~)"
fi

shopt -s nullglob
failures=0
fail() { echo "check-control: $*"; failures=$((failures + 1)); }
declare -A deb_of
version=""
for deb in "$debs"/*.deb; do
    deb_of[$(dpkg-deb -f "$deb" Package)]=$deb
    version=$(dpkg-deb -f "$deb" Version)
done
upstream=${version%-*}

# Prints FIELD of PACKAGE: a control field, or the shlibs or symbols file.
field_of() {
    case $2 in
    shlibs | symbols) dpkg-deb --ctrl-tarfile "$1" | tar -xO "./$2" 2>/dev/null || true ;;
    *) dpkg-deb -f "$1" "$2" ;;
    esac
}

while read -r package field how value; do
    case $package in '' | '#'*) continue ;; esac
    value=${value//@VERSION@/$version}
    value=${value//@UPSTREAM@/$upstream}
    value=${value//@QT_ABI@/$qt_abi}
    value=${value//@QTWAYLAND@/$qtwayland}
    value=${value//@QT6_ABI@/$qt6_abi}
    value=${value//@QT6WAYLAND_BREAKS@/$qt6wayland_breaks}
    deb=${deb_of[$package]:-}
    [ -n "$deb" ] || { fail "no package $package in $debs"; continue; }
    actual=$(field_of "$deb" "$field")
    case $how in
    is)
        [ "$actual" = "$value" ] || fail "$package $field is '$actual', not '$value'" ;;
    relations)
        relations() { echo "$1" | tr ',' '\n' | sed 's/^ *//; s/ *$//' | sed '/^$/d' | sort; }
        [ "$(relations "$actual")" = "$(relations "$value")" ] ||
            fail "$package $field is '$actual', not the relations '$value'" ;;
    has)
        if [ "$field" = shlibs ] || [ "$field" = symbols ]; then
            items=$actual
        else
            items=$(echo "$actual" | tr ',' '\n' | sed 's/^ *//; s/ *$//')
        fi
        grep -qxF -- "$value" <<<"$items" || fail "$package $field has no '$value': '$actual'" ;;
    lacks)
        match=$(echo "$actual" | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -E -- "$value" || true)
        [ -z "$match" ] || fail "$package $field has '$match'" ;;
    versions)
        others=$(echo "$actual" | awk '/^ / { print $NF }' | sort -u | grep -vxF -f <(tr ' ' '\n' <<<"$value") || true)
        count=$(echo "$actual" | grep -c '^ ' || true)
        [ "$count" -gt 0 ] || fail "$package has no symbols"
        [ -z "$others" ] || fail "$package symbols ask for versions other than $value: $others" ;;
    *) fail "unknown check '$how' in $table" ;;
    esac
done <"$table"
[ $failures -eq 0 ] || { echo "check-control: $failures of the expectations failed"; exit 1; }
echo "check-control: the packages of $version hold what the table says"
