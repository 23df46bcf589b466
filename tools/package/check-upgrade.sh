#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# The upgrade a user of an earlier release makes, in a throwaway copy of a
# clean Debian root (tools/package/release-root.sh) without network: the
# release's packages are installed with apt, this build's packages offered in
# an apt repository, and `apt-get full-upgrade` must move every one of them
# forward (1.0.0's single zelvan-tracking package through the transitional
# package of that name); a host must then build and run against them, the
# Qt 6 packages install beside them with Qt 6 hosts built against those, and
# a purge of them all must leave no file and nothing in state "rc".
#
# FROM is 1.0.0 (its zelvan-tracking) or 1.1.0 (its libzelvantracking1,
# libzelvantracking-dev and zelvan-enrich), each built from the release's
# commit with CPack as its `build.sh package` made them, and kept in the cache
# folder by release and commit.
#
#   tools/package/check-upgrade.sh FROM ROOT DEB-FOLDER WORK-FOLDER
#
# Runs as root; exits 77 (skipped) where the checkout's history lacks the
# release's commit (a shallow clone).
set -euo pipefail

from=$1
root=$2
debs=$(realpath "$3")
work=$(realpath -m "$4")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
say() { printf '==> %s\n' "$*"; }
fail() { echo "check-upgrade: $*" >&2; exit 1; }

case ${5:-} in --inside | --build) ;; *)
    commit=$(cat "$source_dir/tools/release/abi/$from/commit")
    if ! git -C "$source_dir" cat-file -e "$commit^{commit}" 2>/dev/null; then
        echo "check-upgrade: $from's commit $commit is not in this checkout's history: skipped"
        exit 77
    fi
    root=$(realpath "$root")
    codename=$(. "$root/etc/os-release" && echo "$VERSION_CODENAME")
    cache=${ZELVAN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvan}
    old="$cache/zelvan-$from-$codename-${commit:0:12}"
    rm -rf "$work" && mkdir -p "$work/source" "$cache"
    git -C "$source_dir" archive "$commit" | tar -x -C "$work/source"
    exec 9>"$old.lock"
    flock 9
    if [ ! -f "$old/.complete" ]; then
        say "$from's packages for Debian $codename, built once from $commit"
        rm -rf "$old" && mkdir -p "$old"
        "$source_dir/tools/package/throwaway-root.sh" "$root" --no-network --bind "$source_dir" \
            --bind "$work" --bind "$old" -- "$source_dir/tools/package/check-upgrade.sh" "$from" "$root" \
            "$debs" "$work" --build "$old" >"$old/build.log" 2>&1 ||
            { tail -n 30 "$old/build.log" >&2; fail "$from did not build"; }
        touch "$old/.complete"
    fi
    exec 9>&-
    exec "$source_dir/tools/package/throwaway-root.sh" "$root" --no-network --bind "$source_dir" \
        --bind "$debs" --bind "$work" --bind "$old" -- \
        "$source_dir/tools/package/check-upgrade.sh" "$from" "$root" "$debs" "$work" --inside "$old"
    ;;
esac

export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -y -q -o Dpkg::Use-Pty=0 --no-install-recommends)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
old=$6

if [ "$5" = --build ]; then
    cd "$work/source"
    if [ "$from" = 1.0.0 ]; then
        cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DZELVAN_BUILD_TESTS=OFF \
            -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" \
            -DZELVAN_QMAKE_FEATURES_DIR="lib/$multiarch/qt5/mkspecs/features" \
            -DZELVAN_PKGCONFIG_RPATH=OFF -DZELVAN_INSTALL_RPATH=OFF
        cmake --build build-package -j"$(nproc)"
        (cd build-package && cpack -G DEB)
        cp build-package/zelvan-tracking_*.deb "$old/"
    else
        # 1.1.0's three packages, made by CPack as its `build.sh package` made them.
        cmake --preset package
        cmake --build build-package -j"$(nproc)"
        tools/package/make-packages.sh build-package packages
        cp packages/*.deb "$old/"
    fi
    exit 0
fi

installed() { { dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Version}\n' "$@" 2>/dev/null || true; } | awk '$1 == "ii"'; }

others=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 != "ii"' || true)
say "apt-get install $(cd "$old" && echo *.deb)"
"${apt[@]}" install "$old"/*.deb >"$work/install-$from.log" 2>&1 ||
    { tail -n 20 "$work/install-$from.log" >&2; fail "$from did not install"; }
before=$(installed 'zelvan-tracking' 'libzelvantracking*' 'zelvan-enrich')
sed 's/^/    /' <<<"$before"

say "this build's packages in an apt repository: $(cd "$debs" && echo *.deb)"
mkdir -p "$work/repo" "$work/sources"
cp "$debs"/*.deb "$work/repo/"
(cd "$work/repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
chmod -R a+rX "$work"
echo "deb [trusted=yes] file:$work/repo ./" >"$work/sources/zelvan.list"
cp "$work/sources/zelvan.list" /etc/apt/sources.list.d/
# Only the new repository's index is fetched (there is no network); the
# release's own indexes stay.
"${apt[@]}" update -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/sources" \
    -o APT::Get::List-Cleanup=false >"$work/update.log" 2>&1 ||
    { cat "$work/update.log" >&2; fail "apt-get update failed"; }

say "apt-get full-upgrade"
"${apt[@]}" full-upgrade >"$work/upgrade.log" 2>&1 ||
    { tail -n 20 "$work/upgrade.log" >&2; fail "the upgrade from $from failed"; }
grep -E '^[0-9]+ upgraded' "$work/upgrade.log" | sed 's/^/    /'
new_version=$(dpkg-deb -f "$(echo "$debs"/libzelvantracking1_*.deb)" Version)
after=$(installed 'zelvan-tracking' 'libzelvantracking*' 'zelvan-enrich')
sed 's/^/    /' <<<"$after"
for package in $(awk '{ print $2 }' <<<"$before"); do
    awk -v p="$package" -v v="$new_version" '$2 == p && $3 == v' <<<"$after" | grep -q . ||
        fail "$package was not moved to $new_version"
done
for package in libzelvantracking1 libzelvantracking-dev zelvan-enrich; do
    awk -v p="$package" -v v="$new_version" '$2 == p && $3 == v' <<<"$after" | grep -q . ||
        fail "$package $new_version is not installed"
done
library=/usr/lib/$multiarch/libZelvanTracking.so.1
[ "$(dpkg -S "$library" | cut -d: -f1)" = libzelvantracking1 ] || fail "$library belongs to $(dpkg -S "$library")"
[ "$(dpkg -S /usr/bin/zelvan-enrich | cut -d: -f1)" = zelvan-enrich ] || fail "/usr/bin/zelvan-enrich is not zelvan-enrich's"

say "a host builds and runs against the upgraded packages"
(cd "$source_dir" && AUTOPKGTEST_TMP="$work/host" && mkdir -p "$AUTOPKGTEST_TMP" && export AUTOPKGTEST_TMP &&
    debian/tests/cmake-host)

say "apt-get install libzelvantrackingqt6-dev beside them; Qt 6 and Qt 5 hosts build and run"
"${apt[@]}" install libzelvantrackingqt6-dev >"$work/install-qt6.log" 2>&1 ||
    { tail -n 20 "$work/install-qt6.log" >&2; fail "the Qt 6 packages did not install beside the upgraded ones"; }
(cd "$source_dir" && AUTOPKGTEST_TMP="$work/qt6-host" && mkdir -p "$AUTOPKGTEST_TMP" && export AUTOPKGTEST_TMP &&
    debian/tests/qt6-host)

say "apt-get purge of them all"
mapfile -t ours < <(installed 'zelvan-tracking' 'libzelvantracking*' 'zelvan-enrich' | awk '{ print $2 }')
"${apt[@]}" purge "${ours[@]}" >"$work/purge.log" 2>&1 || { tail -n 20 "$work/purge.log" >&2; fail "the purge failed"; }
rm /etc/apt/sources.list.d/zelvan.list
left=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 != "ii"' | grep -vxF -- "$others" || true)
[ -z "$left" ] || fail "packages left after the purge: $left"
files=$(find /usr /etc -path '*zelvan*' -o -path '*Zelvan*' 2>/dev/null | grep -v "^$source_dir" || true)
[ -z "$files" ] || fail "files left after the purge: $files"
say "$from moved to $new_version by apt-get full-upgrade; purged, nothing left"
