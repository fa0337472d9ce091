#!/usr/bin/env bash
# Checks a built package: its version against CMake's, lintian, the desktop
# entry and AppStream metadata, Depends, the file list, the command line, and
# a play-through of the package unpacked into a scratch root.
# Usage: package-test.sh dist/hollowmarch_<version>_<arch>.deb BUILD_DIR
set -eu
export ALSOFT_DRIVERS=null  # the game opens its audio device before main; no sound card here
deb=$(realpath "$1")
build=$(realpath "$2")
cd "$(dirname "$0")/../.."
failures=0
fail() { echo "package test: $*" >&2; failures=$((failures + 1)); }

version=$(sed -n 's/^project(Hollowmarch VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"
# The changelog's version is the release's with a Debian revision (1.0.1-1).
debversion=$(dpkg-parsechangelog -S Version)
[ "${debversion%-*}" = "$version" ] || fail "debian/changelog is at $debversion, not at version $version-N"
# The package carries the release it was built for (tools/install/deb-version.sh).
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
[ "$(dpkg-deb -f "$deb" Version)" = "$debversion~deb$release" ] || fail "the package is not at version $debversion~deb$release"
case $(basename "$deb") in
  "hollowmarch_${debversion}~deb${release}_$(dpkg --print-architecture).deb") ;;
  *) fail "$(basename "$deb") is not named hollowmarch_${debversion}~deb${release}_<arch>.deb" ;;
esac
dpkg --compare-versions "$debversion~deb12" lt "$debversion~deb13" && dpkg --compare-versions "$debversion~deb13" lt "$debversion" \
  || fail "$debversion~deb12 < $debversion~deb13 < $debversion does not hold"

lintian --fail-on error,warning "$deb" || fail "lintian"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case $depends in *-dev*) fail "Depends names a -dev package" ;; esac
echo "$depends" | grep -qE '(^|, )fonts-vlgothic(,|$| )' || fail "Depends lacks fonts-vlgothic"
echo "$depends" | grep -q 'libsfml-graphics' || fail "Depends lacks the SFML runtime (shlibs not computed?)"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for file in usr/games/hollowmarch usr/lib/games/hollowmarch/hollowmarch usr/bin/hollowpack \
    usr/share/games/hollowmarch/Graphic.dat usr/share/games/hollowmarch/Sound.dat \
    usr/share/games/hollowmarch/Music.dat usr/share/games/hollowmarch/Data.dat \
    usr/share/applications/org.hollowmarch.Hollowmarch.desktop \
    usr/share/metainfo/org.hollowmarch.Hollowmarch.metainfo.xml \
    usr/share/icons/hicolor/32x32/apps/hollowmarch.png usr/share/icons/hicolor/64x64/apps/hollowmarch.png \
    usr/share/icons/hicolor/128x128/apps/hollowmarch.png usr/share/icons/hicolor/256x256/apps/hollowmarch.png \
    usr/share/man/man6/hollowmarch.6.gz usr/share/man/man1/hollowpack.1.gz usr/share/doc/hollowmarch/copyright; do
  [ -e "$root/$file" ] || fail "$file is missing"
done
# Both faces are links into fonts-vlgothic: Japanese in VL Gothic, English in VL PGothic.
for pair in font.ttf:VL-Gothic-Regular.ttf font-en.ttf:VL-PGothic-Regular.ttf; do
  font=usr/share/games/hollowmarch/${pair%%:*}
  face=${pair#*:}
  if [ -L "$root/$font" ]; then
    target=$(readlink "$root/$font")
    [ "$(realpath -m "$root/$(dirname $font)/$target")" = "$root/usr/share/fonts/truetype/vlgothic/$face" ] \
      || fail "$font links to $target, not to $face"
  else
    fail "$font is not a link"
  fi
done
# An architecture-dependent file has no place under /usr/share.
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] && fail "ELF file under /usr/share: ${file#"$root"}"
done < <(find "$root/usr/share" -type f -print0)

desktop-file-validate "$root/usr/share/applications/org.hollowmarch.Hollowmarch.desktop" || fail "desktop-file-validate"
# appstreamcli exits 0 on warnings; any warning or error fails here too.
report=$(appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/org.hollowmarch.Hollowmarch.metainfo.xml" 2>&1) \
  || fail "appstreamcli validate: $report"
echo "$report" | grep -qE '^(E|W):' && fail "appstreamcli validate: $report"
echo "$report"

# The fonts-vlgothic the package depends on, as it would be installed.
mkdir -p "$root/usr/share/fonts/truetype"
ln -s /usr/share/fonts/truetype/vlgothic "$root/usr/share/fonts/truetype/vlgothic"

game=$root/usr/games/hollowmarch
[ "$(readlink "$game")" = ../lib/games/hollowmarch/hollowmarch ] || fail "/usr/games/hollowmarch is not a link to the game"
[ "$(head -c 4 "$game" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || fail "/usr/games/hollowmarch does not lead to the binary"
[ "$(env -u DISPLAY "$game" --version)" = "hollowmarch $version" ] || fail "--version"
env -u DISPLAY "$game" --help | grep -q -- '--version' || fail "--help"
status=0
env -u DISPLAY "$game" --no-such-option 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "an unknown option exits $status, not 2"

HOLLOW_PACKAGE_ROOT=$root "$build/tests/hollowtests" --gtest_filter='PackageTest.TheUnpackedPackagePlays' \
  || fail "the unpacked package does not play"

[ "$failures" = 0 ] || { echo "package test: $failures failures" >&2; exit 1; }
echo "package test: passed"
