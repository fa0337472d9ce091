#!/usr/bin/env bash
# Installs the Debian packages the build, the content tools, the tests and
# the package build (make deb) need.
# Does nothing when they are all present, so it is safe to run every time.
set -eu
packages=(
  build-essential cmake pkg-config
  libsfml-dev libfreetype-dev fonts-vlgothic
  libgtest-dev
  xvfb xauth libgl1-mesa-dri
  clang libclang-rt-14-dev
  desktop-file-utils libx11-dev libxtst-dev libxrandr-dev x11-xserver-utils
  debhelper dpkg-dev fakeroot lintian appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: not root and no sudo; install ${missing[*]} by hand." >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
