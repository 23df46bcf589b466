#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# cmake/ZelvanVersion.cmake in a scratch tree for each state a source can be
# in (a release's commit, a later commit, a tarball of one, a tree with
# neither), and the versions of unreleased work ordered after the release and
# before the next one, as dpkg orders them. Then this tree's own: a released
# CHANGELOG.md section has its debian/changelog entry.
#
#   tests/release/version-test.sh SOURCE-FOLDER
set -euo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "version-test: $*" >&2; exit 1; }
git_=(git -c user.name=test -c user.email=test@example.org -c init.defaultBranch=main)

# (Committed at 01:30 on 5 January, two hours east of UTC: the 4th in UTC.)
# Makes a tree whose CHANGELOG.md's first section is $1 above "## 1.2.0
# (2027-01-03)" and "## 1.0.0", in $2 (a git repository where $3 is "git").
tree() {
    rm -rf "$2" && mkdir -p "$2/cmake"
    cp "$source_dir/cmake/ZelvanVersion.cmake" "$2/cmake/"
    printf '# Changelog\n\n%s\n\n## 1.2.0 (2027-01-03)\n\n## 1.0.0\n' "$1" >"$2/CHANGELOG.md"
    [ "$1" != "" ] || printf '# Changelog\n\n## 1.2.0 (2027-01-03)\n\n## 1.0.0\n' >"$2/CHANGELOG.md"
    if [ "${3:-}" = git ]; then
        "${git_[@]}" -C "$2" init -q
        "${git_[@]}" -C "$2" add -A
        GIT_COMMITTER_DATE="2027-01-05T01:30:00+02:00" "${git_[@]}" -C "$2" commit -qm state
    fi
}
version() { cmake -P "$1/cmake/ZelvanVersion.cmake" 2>&1 || true; }

# state | first section | git | .tarball-version | expected (a regular expression)
while IFS='|' read -r state section vcs tarball expected; do
    [ -n "$state" ] || continue
    tree "$section" "$work/$state" "$vcs"
    [ -z "$tarball" ] || printf '%s' "$tarball" >"$work/$state/.tarball-version"
    actual=$(version "$work/$state")
    if [ "$vcs" = git ]; then
        expected=${expected//HASH/$(git -C "$work/$state" rev-parse --short=7 HEAD)}
    fi
    [[ $actual =~ ^$expected$ ]] || fail "$state: '$actual', not /$expected/"
    echo "$state: $actual"
done <<'TABLE'
release|||||1\.2\.0
release-with-git|||git||1\.2\.0
later-commit|## Unreleased|git||1\.2\.0\+git20270104\.HASH
tarball-of-later-commit|## Unreleased||1.2.0+git20270104.abcdef0|1\.2\.0\+git20270104\.abcdef0
no-history|## Unreleased|||1\.2\.0\+unknown
bad-tarball|## Unreleased||1.1.0+git20270104.abcdef0|.*is not 1\.2\.0 or 1\.2\.0\+\.\.\..*
bad-first-section|## Next|||.*neither a release nor "Unreleased".*
TABLE

# A source inside another checkout (an unpacked tarball in a clone) is not
# given the outer checkout's commit.
tree "## Unreleased" "$work/later-commit/unpacked"
[ "$(version "$work/later-commit/unpacked")" = "1.2.0+unknown" ] || fail "a nested source took the outer commit"

unreleased=$(version "$work/later-commit")
dpkg --compare-versions "$unreleased-1" gt 1.2.0-1 || fail "$unreleased is not after 1.2.0"
dpkg --compare-versions "$unreleased-1" lt 1.2.1-1 || fail "$unreleased is not before 1.2.1"
dpkg --compare-versions "$unreleased-1" lt 1.2.0.1-1 || fail "$unreleased is not before 1.2.0.1"

# This tree: its latest release is debian/changelog's latest upstream version.
release=$(sed -n 's/^## \([0-9]*\.[0-9]*\.[0-9]*\)\( .*\)\{0,1\}$/\1/p' "$source_dir/CHANGELOG.md" | head -n 1)
packaged=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "${packaged%-*}" = "$release" ] || fail "CHANGELOG.md's latest release is $release, debian/changelog's $packaged"
echo "unreleased work $unreleased sorts after 1.2.0 and before 1.2.1; debian/changelog is at $packaged"
