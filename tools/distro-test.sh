#!/usr/bin/env bash
# The game on a fresh Debian release, as a new user would meet it:
#  1. a minimal tree of DIST gets a clean checkout (git archive of HEAD), and
#     `make deb` builds the package there while the tree holds only make and
#     what the package's Build-Depends bring;
#  2. the README's test command runs in that tree (plain build; SANITIZE=yes
#     adds the sanitizer build), the real-server tests on the release's own
#     sound server among them; with FUZZ=yes every fuzz harness is then built
#     and run briefly;
#  3. apt installs the package, without recommends, into a second fresh tree,
#     and an ordinary user plays it there on a display server of this machine.
# On unstable, steps 1 and 2 are Debian's own (tools/debian-source-test.sh): the
# source package, built as an ordinary user with the test suite at build time,
# built again with the build's surroundings changed and compared, lintian and
# the hardening flags, then the real-server tests from that build; step 3 adds
# the package's autopkgtest.
# Trees start from a debootstrap --variant=minbase kept in DISTRO_CACHE (made
# from the mirror this machine's apt uses); REFRESH=1 makes it again. Every
# mount is undone on every way out, Ctrl-C included; KEEP=1 keeps the trees.
# On trixie the play tree then runs tools/desktop-test.sh under mutter
# (DESKTOP=no leaves it out).
# Usage: distro-test.sh bookworm|trixie|sid BUILD_DIR   (as root)
set -eu
dist=${1:?usage: distro-test.sh bookworm|trixie|sid BUILD_DIR}
host_build=$(realpath "${2:?usage: distro-test.sh bookworm|trixie|sid BUILD_DIR}")
case $dist in
  bookworm|trixie|sid) ;;
  *) echo "distro-test: DIST must be bookworm, trixie or sid, not '$dist'" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "distro-test: needs root (debootstrap, chroot, mounts)" >&2; exit 1; }
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${DISTRO_CACHE:-/var/cache/hollowmarch-distro}
jobs=${JOBS:-$(nproc)}  # as the Makefile: every processor unless told
bash "$repo/tools/install-deps.sh" distro-test

tree_tool=distro-test
source "$repo/tools/distro-tree.sh"

build_root=$work/build
step "tree for the tests: $build_root"
make_tree "$build_root"
in_tree "$build_root" apt-get install -y -qq --no-install-recommends make > /dev/null
mkdir -p "$build_root/root/hollowmarch"
git -C "$repo" archive --format=tar HEAD | tar -C "$build_root/root/hollowmarch" -xf -
step "checkout of $(git -C "$repo" rev-parse --short HEAD) copied in"

# The package first, while the tree holds only make: its Build-Depends must be
# all it needs.
if [ "$dist" = sid ]; then
  # The way Debian builds an upload, in tools/debian-source-test.sh.
  source "$repo/tools/debian-source-test.sh"
  debian_source_test "$build_root"
  deb=$source_deb
  built_game=$source_build_dir/game
else
  timed "make deb" in_tree "$build_root" make -C /root/hollowmarch deb JOBS="$jobs"
  deb=$(ls "$build_root"/root/hollowmarch/dist/hollowmarch_*.deb)
  step "built $(basename "$deb")"

  # The installs need the network; the runs under a display server do not.
  # With the sound server the real-server tests start (make test would install
  # it, but runs offline here).
  timed "installing the test packages" in_tree "$build_root" sh -c \
    'make -C /root/hollowmarch deps && bash /root/hollowmarch/tools/install-deps.sh sound-test' > "$work/deps.log" 2>&1 \
    || { tail -n 30 "$work/deps.log"; exit 1; }
  in_tree "$build_root" sh -c 'gcc --version | head -n 1; cmake --version | head -n 1; dpkg-query -W libsfml-dev libgtest-dev'
  timed "make test SANITIZE=${SANITIZE:-no}" offline_in_tree "$build_root" \
    make -C /root/hollowmarch test SANITIZE="${SANITIZE:-no}" JOBS="$jobs"
  built_game=$build_root/root/hollowmarch/build/game
fi
# The generators must write the same bytes on every release we build on.
for archive in Graphic.dat Sound.dat Music.dat Data.dat; do
  cmp -s "$built_game/$archive" "$host_build/game/$archive" || {
    echo "distro-test: $archive built on $dist differs from this machine's $host_build/game/$archive" >&2
    [ -z "$(git -C "$repo" status --porcelain)" ] || echo "distro-test: (this checkout has changes that HEAD lacks)" >&2
    exit 1
  }
done
step "the four archives are byte for byte those built on this machine"
# The fuzz harnesses on this release's clang, with FUZZ=yes: CI runs them on
# Debian 12's (make fuzz-smoke), and leaves them out here to stay within its hour.
if [ "${FUZZ:-}" = yes ]; then
  timed "installing the fuzz packages" in_tree "$build_root" bash /root/hollowmarch/tools/install-deps.sh fuzz > "$work/fuzz-deps.log" 2>&1 \
    || { tail -n 30 "$work/fuzz-deps.log"; exit 1; }
  in_tree "$build_root" sh -c 'clang --version | head -n 1'
  timed "make fuzz-smoke" offline_in_tree "$build_root" make -C /root/hollowmarch fuzz-smoke JOBS="$jobs"
fi

play_root=$work/play
step "tree for the package: $play_root"
make_tree "$play_root"
cp "$deb" "$play_root/tmp/"
timed "apt install --no-install-recommends $(basename "$deb")" \
  in_tree "$play_root" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" > "$work/install.log" 2>&1 \
  || { tail -n 30 "$work/install.log"; exit 1; }
in_tree "$play_root" useradd --create-home --shell /bin/sh player

# The player's game, run from this machine: a display server here, the game in
# the tree as the user `player`, with what a desktop session would pass it.
wrapper=$work/hollowmarch-as-player
cat > "$wrapper" <<WRAPPER
#!/bin/sh
exec chroot --userspec=player:player "$play_root" /usr/bin/env -i HOME=/home/player USER=player \\
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LANG=C.UTF-8 DISPLAY="\$DISPLAY" /usr/games/hollowmarch "\$@"
WRAPPER
chmod +x "$wrapper"
version=$(sed -n 's/^project(Hollowmarch VERSION \([0-9.]*\) .*/\1/p' "$repo/CMakeLists.txt")
said=$(env -u DISPLAY "$wrapper" --version)
[ "$said" = "hollowmarch $version" ] || { echo "distro-test: --version said '$said'" >&2; exit 1; }
step "--version: $said"
HOLLOW_INSTALLED_GAME=$wrapper HOLLOW_INSTALLED_DATA=$play_root/usr/share/games/hollowmarch \
  HOLLOW_INSTALLED_PLAYER_DIR=$play_root/home/player/.local/share/hollowmarch \
  "$host_build/tests/hollowtests" --gtest_filter='PackageTest.TheInstalledPackagePlays' \
  || { echo "distro-test: the installed package does not play" >&2; exit 1; }
[ "$dist" != sid ] || debian_autopkgtest "$play_root"
# The same installed game under GNOME's compositor (tools/desktop-test.sh), on Debian 13, in the same tree.
if [ "$dist" = trixie ] && [ "${DESKTOP:-yes}" != no ]; then
  timed "desktop-test (mutter)" env DESKTOPS=mutter bash "$repo/tools/desktop-test.sh" trixie --tree "$play_root" \
    || { echo "distro-test: the installed package fails under mutter" >&2; exit 1; }
fi
step "passed"
