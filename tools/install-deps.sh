#!/usr/bin/env bash
# Installs the Debian packages one of the make commands needs, by the names the
# running Debian release gives them. Does nothing when they are all present,
# so it is safe to run every time; names what is missing and exits 1 rather
# than install half of them.
# Usage: install-deps.sh [play|test|sound-test|fuzz|source|deb|package-test|distro-test|same-game|desktop COMPOSITOR...]   (default: test)
set -eu
group=${1:-test}
[ "$group" = build ] && group=test  # its old name

release=unknown
if [ -r /etc/os-release ]; then
  . /etc/os-release
  [ "${ID:-}" = debian ] && release=${VERSION_ID:-unknown}
  # Unstable (and testing, which looks the same here) has no version number yet.
  [ "${ID:-}" = debian ] && [ -z "${VERSION_ID:-}" ] && [ "${PRETTY_NAME%/sid}" != "${PRETTY_NAME:-}" ] && release=unstable
fi
# clang's sanitizer and libFuzzer runtime is named after clang's version on 12;
# 13 and unstable have a plain name for the default clang's own runtime.
case $release in
  12) clang_runtime=libclang-rt-14-dev ;;
  13|unstable) clang_runtime=libclang-rt-dev ;;
  *)
    echo "install-deps: this is not Debian 12, 13 or unstable (/etc/os-release: ${PRETTY_NAME:-none});" \
      "install by hand what tools/install-deps.sh lists for '$group', or build on Debian 12, 13 or unstable." >&2
    exit 1 ;;
esac

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: not root and no sudo; run this as root." >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

# make play: what building the game and its data, and playing it, need.
play_packages=(build-essential cmake pkg-config libsfml-dev libvorbis-dev libfreetype-dev fonts-vlgothic
               libgl1-mesa-dri libx11-dev libxrandr-dev)
case $group in
  play)  # make play
    packages=("${play_packages[@]}") ;;
  test)  # make test, build, bench, soak, balance: the game's, and for the tests GoogleTest, a display
          # server, XTest, xrandr and desktop-file-validate
    packages=("${play_packages[@]}" libgtest-dev xvfb xauth libxtst-dev x11-xserver-utils desktop-file-utils) ;;
  sound-test)  # make test: the sound server the real-server tests hear through (tests/support/sound_server.h).
    # PipeWire with pipewire-pulse and WirePlumber where the release's desktops
    # use it (13, unstable, and a Debian 12 that already has pipewire-pulse, as
    # its GNOME does); PulseAudio on the rest of Debian 12, where installing it
    # beside pipewire-pulse would have two servers claim the desktop's socket.
    if [ "$release" = 12 ] && ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q 'install ok installed'; then
      packages=(pulseaudio pulseaudio-utils)
    else
      packages=(pipewire pipewire-pulse wireplumber pulseaudio-utils dbus-daemon)
    fi ;;
  fuzz)   # make fuzz: libFuzzer with the sanitizers
    packages=(build-essential cmake pkg-config libsfml-dev libfreetype-dev fonts-vlgothic
              libx11-dev libxrandr-dev xvfb xauth libgl1-mesa-dri clang "$clang_runtime") ;;
  source)  # make source-package
    packages=(dpkg-dev git xz-utils) ;;
  package-test)  # make deb-test's checks
    packages=(lintian appstream desktop-file-utils dpkg-dev) ;;
  distro-test)   # make distro-test: the trees, and a display server the trees' games share
    packages=(debootstrap debian-archive-keyring xvfb xauth) ;;
  same-game)  # make same-game: what compares two runs (the screenshots' pixels through PIL)
    packages=(git python3 python3-pil) ;;
  desktop)  # make desktop-test, in its tree: the compositors named after the group, and what reads the desktop
    packages=(xwayland dbus libgl1-mesa-dri xdotool x11-utils x11-xserver-utils imagemagick wmctrl)
    for compositor in "${@:2}"; do
      case $compositor in
        mutter) packages+=(mutter) ;;
        sway)   packages+=(sway grim) ;;
        weston) packages+=(weston) ;;
        kwin)   packages+=(kwin-wayland) ;;
        *) echo "install-deps: no compositor '$compositor' (mutter, sway, weston, kwin)" >&2; exit 2 ;;
      esac
    done ;;
  deb)  # make deb: the package's Build-Depends and nothing else
    cd "$(dirname "$0")/.."
    command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps >/dev/null 2>&1 && exit 0
    echo "Installing the package's Build-Depends (apt-get build-dep ./)"
    $sudo apt-get update -qq
    $sudo apt-get build-dep -y -qq --no-install-recommends ./ \
      || { echo "install-deps: the Build-Depends of debian/control cannot be installed on Debian $release." >&2; exit 1; }
    exit 0 ;;
  *) echo "install-deps: unknown group '$group' (play, test, sound-test, fuzz, source, deb, package-test, distro-test, same-game, desktop)" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0

$sudo apt-get update -qq
# Every name must have a candidate on this release before anything is installed.
unknown=()
for p in "${missing[@]}"; do
  candidate=$(apt-cache policy "$p" 2>/dev/null | sed -n 's/^ *Candidate: //p')
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ] || unknown+=("$p")
done
if [ ${#unknown[@]} -ne 0 ]; then
  echo "install-deps: Debian $release's archive has no ${unknown[*]}; nothing was installed." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
left=()
for p in "${missing[@]}"; do installed "$p" || left+=("$p"); done
if [ ${#left[@]} -ne 0 ]; then
  echo "install-deps: still not installed after apt-get: ${left[*]}" >&2
  exit 1
fi
