#!/usr/bin/env bash
# `make bench` on another Debian release, in a fresh minimal tree of DIST made
# as make distro-test makes its trees (tools/distro-tree.sh): this checkout's
# files as they are now (committed or not, as `make deb` copies them), the
# build packages installed with `make deps`, then `make bench` BENCH_RUNS times
# without the network, so that the tree's display server has sockets of its own.
# Each run's report is printed and kept in BUILD_DIR/bench-DIST-N.txt.
# KEEP=1 keeps the tree; TREE=<that tree> benches in it again (the checkout
# copied over the last one, the build incremental), without installing anew.
# Usage: distro-bench.sh bookworm|trixie|sid BUILD_DIR   (as root)
set -eu
dist=${1:?usage: distro-bench.sh bookworm|trixie|sid BUILD_DIR}
host_build=$(realpath "${2:?usage: distro-bench.sh bookworm|trixie|sid BUILD_DIR}")
case $dist in
  bookworm|trixie|sid) ;;
  *) echo "distro-bench: DIST must be bookworm, trixie or sid, not '$dist'" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "distro-bench: needs root (debootstrap, chroot, mounts)" >&2; exit 1; }
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${DISTRO_CACHE:-/var/cache/hollowmarch-distro}
jobs=${JOBS:-2}
runs=${BENCH_RUNS:-1}
bash "$repo/tools/install-deps.sh" distro-test

tree_tool=distro-bench
source "$repo/tools/distro-tree.sh"

if [ -n "${TREE:-}" ]; then
  root=$(realpath "$TREE")
  [ -e "$root/root/hollowmarch/Makefile" ] || { echo "distro-bench: $TREE is no tree a KEEP=1 run left" >&2; exit 1; }
  step "the kept tree $root"
  mount_tree "$root"
else
  root=$work/bench
  step "tree for the bench: $root"
  make_tree "$root"
  in_tree "$root" apt-get install -y -qq --no-install-recommends make > /dev/null
  mkdir -p "$root/root/hollowmarch"
fi
# The files git knows of and the untracked ones it does not ignore, as they are.
git -C "$repo" ls-files -z --cached --others --exclude-standard \
  | (cd "$repo" && tar --null --ignore-failed-read -T - -cf -) | tar -C "$root/root/hollowmarch" -xf -
dirty=""
[ -z "$(git -C "$repo" status --porcelain)" ] || dirty=" with its uncommitted changes"
step "checkout of $(git -C "$repo" rev-parse --short HEAD)$dirty copied in"

if [ -z "${TREE:-}" ]; then
  timed "installing the build packages" in_tree "$root" make -C /root/hollowmarch deps > "$work/deps.log" 2>&1 \
    || { tail -n 30 "$work/deps.log"; exit 1; }
fi
in_tree "$root" sh -c 'gcc --version | head -n 1; dpkg-query -W libsfml-dev libgl1-mesa-dri libopenal1 2>/dev/null' || true

for (( run=1; run<=runs; run++ )); do
  report=$host_build/bench-$dist-$run.txt
  timed "make bench, run $run of $runs" offline_in_tree "$root" make -C /root/hollowmarch bench JOBS="$jobs" > "$report" 2>&1 \
    || { tail -n 40 "$report"; echo "distro-bench: make bench failed on $dist; its output: $report" >&2; exit 1; }
  cat "$report"
done
step "done: $runs report(s) in $host_build/bench-$dist-*.txt"
