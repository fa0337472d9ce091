#!/usr/bin/env bash
# Gives the top entry of a debian/changelog the release it is built on:
# 1.0.1-1 becomes 1.0.1-1~deb12 on Debian 12 and 1.0.1-1~deb13 on Debian 13.
# The tilde sorts before anything, so 1.0.1-1~deb12 < 1.0.1-1~deb13 < 1.0.1-1:
# a player who upgrades from 12 to 13 gets the 13 build in place of the 12
# build. On unstable the version stays as the changelog has it, the version an
# upload of this source to unstable gets; it sorts above both.
# Usage: deb-version.sh path/to/debian/changelog
set -eu
changelog=$1
head -n 1 "$changelog" | grep -q '^hollowmarch ([0-9.]*-[0-9]*) ' \
  || { echo "deb-version: the first line of $changelog is not 'hollowmarch (X.Y.Z-N) ...'" >&2; exit 1; }
release=$(. /etc/os-release && [ "${ID:-}" = debian ] && echo "${VERSION_ID:-unstable}") || release=""
case $release in
  12|13) ;;
  unstable) exit 0 ;;
  *) echo "deb-version: packages are built on Debian 12, 13 or unstable, not on this system" >&2; exit 1 ;;
esac
sed -i "1s/^\(hollowmarch (\)\([0-9.]*-[0-9]*\))/\1\2~deb$release)/" "$changelog"
