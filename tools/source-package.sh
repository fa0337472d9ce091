#!/usr/bin/env bash
# The source package for an upload, from HEAD of this checkout: the release
# tarball hollowmarch_<version>.orig.tar.xz (git archive of HEAD without
# debian/, the tarball the project publishes as hollowmarch-<version>.tar.xz),
# and the Debian part, debian/ as it is in HEAD, added by dpkg-source -b.
# Uncommitted changes are not in it. Writes the .dsc and its tarballs to OUT.
# Usage: source-package.sh OUT
set -eu
out=$(mkdir -p "${1:?usage: source-package.sh OUT}" && cd "$1" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
git -C "$repo" rev-parse --verify -q HEAD > /dev/null \
  || { echo "source-package: $repo is not a git checkout with a commit; the source package is made from HEAD" >&2; exit 1; }
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] \
  || echo "source-package: this checkout has uncommitted changes; the source package holds HEAD without them" >&2

version=$(git -C "$repo" show HEAD:CMakeLists.txt | sed -n 's/^project(Hollowmarch VERSION \([0-9.]*\) .*/\1/p')
debversion=$(git -C "$repo" show HEAD:debian/changelog | head -n 1 | sed -n 's/^hollowmarch (\([^)]*\)) .*/\1/p')
[ "${debversion%-*}" = "$version" ] \
  || { echo "source-package: debian/changelog is at '$debversion', CMakeLists.txt at $version" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
orig=$work/hollowmarch_$version.orig.tar.xz
# git archive stamps every file with the commit's time: the same commit gives the same bytes.
git -C "$repo" archive --format=tar --prefix="hollowmarch-$version/" HEAD -- . ':(exclude)debian' | xz -6 -T1 > "$orig"
tar -C "$work" -xf "$orig"
git -C "$repo" archive --format=tar --prefix="hollowmarch-$version/" HEAD debian | tar -C "$work" -xf -
(cd "$work" && dpkg-source -b "hollowmarch-$version") > "$work/dpkg-source.log" 2>&1 \
  || { cat "$work/dpkg-source.log"; exit 1; }
rm -f "$out"/hollowmarch_"$version".orig.tar.xz "$out"/hollowmarch_"$debversion".*
mv "$orig" "$work/hollowmarch_$debversion.dsc" "$work/hollowmarch_$debversion.debian.tar.xz" "$out/"
echo "$out/hollowmarch_$debversion.dsc"
