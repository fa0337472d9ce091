# The trees of tools/distro-test.sh and tools/distro-bench.sh, sourced by both
# once they have set dist (bookworm, trixie or sid), repo, cache (DISTRO_CACHE)
# and tree_tool (the name their messages start with): the mirror, the pristine
# tree debootstrapped once into $cache/$dist, a scratch folder $work for the
# trees, and the functions that make trees and run commands in them. Every
# mount make_tree makes is undone on every way out, Ctrl-C included; KEEP=1
# keeps the trees.

# The mirror apt uses here (deb822 sources first, then one-line ones), not the security one.
mirror=${MIRROR:-$( { sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
                      sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
                    } | grep -v security | grep '/debian/\{0,1\}$' | head -n 1 )}
[ -n "$mirror" ] || { echo "$tree_tool: no Debian mirror in apt's sources; set MIRROR" >&2; exit 1; }

started=$(date +%s)
exec 3>&1  # the steps' lines reach the terminal even from a step whose output goes to a log
step() { echo "$tree_tool [$dist, $(( $(date +%s) - started )) s]: $*" >&3; }

work=""
mounted=()
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  local i
  for (( i=${#mounted[@]}-1; i>=0; i-- )); do
    umount -R "${mounted[$i]}" 2>/dev/null || umount -R -l "${mounted[$i]}" 2>/dev/null || true
  done
  if [ -n "$work" ] && [ "${KEEP:-}" = 1 ]; then
    echo "$tree_tool: the trees are kept in $work (KEEP=1)" >&2
  elif [ -n "$work" ]; then
    # Nothing is removed through a mount that did not come undone.
    if findmnt -rn -o TARGET | grep -q "^$work/"; then
      echo "$tree_tool: mounts remain under $work; it is left in place" >&2
    else
      rm -rf "$work"
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The pristine tree, made once and then copied for each use.
base=$cache/$dist
if [ "${REFRESH:-}" = 1 ] || [ ! -e "$base/.complete" ]; then
  step "debootstrap --variant=minbase $dist from $mirror into $base"
  rm -rf "$base" && mkdir -p "$cache"
  debootstrap --variant=minbase "$dist" "$base" "$mirror" > "$cache/$dist.debootstrap.log" 2>&1 \
    || { tail -n 20 "$cache/$dist.debootstrap.log"; exit 1; }
  touch "$base/.complete"
fi
mkdir -p "$cache/$dist-archives/partial"  # downloaded packages, kept between runs

work=$(mktemp -d "/var/tmp/hollowmarch-distro-$dist.XXXXXX")
chmod 755 "$work"

# A copy of the pristine tree with the kernel's file systems and apt's cache.
make_tree() {
  local root=$1
  cp -a "$base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # A mirror that is a snapshot serves an unstable whose Release file has
  # passed its Valid-Until date; apt then applies nothing without this.
  [ "$dist" != sid ] || echo 'Acquire::Check-Valid-Until "false";' > "$root/etc/apt/apt.conf.d/99hollowmarch-snapshot"
  mount_tree "$root"
  in_tree "$root" apt-get update -qq
}
# The kernel's file systems and apt's cache in a tree made by make_tree.
mount_tree() {
  local root=$1
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
  mount --bind "$cache/$dist-archives" "$root/var/cache/apt/archives" && mounted+=("$root/var/cache/apt/archives")
}
in_tree() {
  local root=$1; shift
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
# Without the network: the tree's display servers then have abstract sockets of
# their own, and cannot clash with this machine's.
offline_in_tree() {
  local root=$1; shift
  unshare --net chroot "$root" /usr/bin/env -i HOME=/root \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"
}
# The step's own status is returned: callers write `timed ... || { ...; exit 1; }`,
# and set -e does not act inside a function called that way.
timed() {
  local name=$1; shift
  local t0 status=0; t0=$(date +%s)
  "$@" || status=$?
  step "$name took $(( $(date +%s) - t0 )) s"
  return "$status"
}
