#!/usr/bin/env bash
# Whether two commits make the same game, on one Debian release:
#  1. each commit is exported (git archive; the caller's checkout is left as it
#     is) into a slot of the cache, SAME_GAME_CACHE/<dist>/<commit>, and there
#     built and tested with its own `make test SANITIZE=no` (the tests save
#     their screenshots into the build's screenshots/; a failed test is run
#     once more alone, as a busy machine can fail a timing-sensitive one), then
#     `make balance BALANCE_GAMES=10`. A slot that is complete is used as it
#     is, so a new AFTER against a cached BEFORE builds only the AFTER. A
#     commit compared with itself gets a second slot (<commit>-again), made
#     anew on every run: the two runs must come out the same too.
#  2. `make bench` BENCH_ROUNDS times for each, BEFORE and AFTER alternately;
#  3. the comparison: the archives with cmp, the screenshots by their decoded
#     pixels, the balance tables without their timing columns, and each bench
#     scene's median frame time AFTER / BEFORE, within 2 %, unless either
#     side's rounds spread wider than that ("too noisy to judge").
# DIST=host builds on this machine; bookworm, trixie or sid in a fresh tree of
# that release made as make distro-test makes its trees (tools/distro-tree.sh),
# the cache mounted into it at the same path, the test and bench runs without
# the network.
# Exit status: 0 the same game; 1 a difference (or a run that failed); 3 no
# difference found, but the bench too noisy to judge.
# Usage: same-game.sh BEFORE [AFTER [host|bookworm|trixie|sid]]   (AFTER: HEAD)
set -eu
usage="usage: same-game.sh BEFORE [AFTER [host|bookworm|trixie|sid]]"
before_ref=${1:?$usage}
after_ref=${2:-HEAD}
dist=${3:-host}
case $dist in
  host|bookworm|trixie|sid) ;;
  *) echo "same-game: DIST must be host, bookworm, trixie or sid, not '$dist'" >&2; exit 2 ;;
esac
repo=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-3}
rounds=${BENCH_ROUNDS:-3}
games=${BALANCE_GAMES:-10}
store=${SAME_GAME_CACHE:-/var/cache/hollowmarch-same-game}
limit=0.02
# The Debian python3 the install brings, whatever else PATH holds.
python=/usr/bin/python3

before=$(git -C "$repo" rev-parse --verify --quiet "$before_ref^{commit}") \
  || { echo "same-game: no commit '$before_ref'" >&2; exit 2; }
after=$(git -C "$repo" rev-parse --verify --quiet "$after_ref^{commit}") \
  || { echo "same-game: no commit '$after_ref'" >&2; exit 2; }
bash "$repo/tools/install-deps.sh" same-game
# The comparer is trusted only while it tells two pictures apart.
"$python" "$repo/tests/tools/same_game_compare_test.py" > /dev/null 2>&1 \
  || { "$python" "$repo/tests/tools/same_game_compare_test.py"; echo "same-game: the comparer fails its own test" >&2; exit 1; }

if [ "$dist" = host ]; then
  started=$(date +%s)
  exec 3>&1  # the steps' lines reach the terminal even from a step whose output goes to a log
  step() { echo "same-game [host, $(( $(date +%s) - started )) s]: $*" >&3; }
  timed() {
    local name=$1; shift
    local t0 status=0; t0=$(date +%s)
    "$@" || status=$?
    step "$name took $(( $(date +%s) - t0 )) s"
    return "$status"
  }
  online() { "$@"; }
  offline() { "$@"; }
else
  [ "$(id -u)" -eq 0 ] || { echo "same-game: DIST=$dist needs root (debootstrap, chroot, mounts)" >&2; exit 1; }
  bash "$repo/tools/install-deps.sh" distro-test
  tree_tool=same-game
  cache=${DISTRO_CACHE:-/var/cache/hollowmarch-distro}
  source "$repo/tools/distro-tree.sh"
  root=$work/tree
  step "tree: $root"
  make_tree "$root"
  in_tree "$root" apt-get install -y -qq --no-install-recommends make > /dev/null
  # The slots at the same path inside the tree as outside: builds keep absolute paths.
  mkdir -p "$store/$dist" "$root$store/$dist"
  mount --bind "$store/$dist" "$root$store/$dist" && mounted+=("$root$store/$dist")
  online() { in_tree "$root" "$@"; }
  offline() { offline_in_tree "$root" "$@"; }
fi
mkdir -p "$store/$dist"

short() { git -C "$repo" rev-parse --short "$1"; }
before_slot=$store/$dist/$before
after_slot=$store/$dist/$after
[ "$after" != "$before" ] || after_slot=$store/$dist/$after-again
# Another run may be making or benching the same slots: each slot is held for
# the whole run, and the benches of one release run one at a time.
exec 8> "$before_slot.lock" 9> "$after_slot.lock"
flock 8 && flock 9
[ "$after" != "$before" ] || rm -rf "$after_slot"
report=$store/$dist/compare-$(short "$before")-$(short "$after")
rm -rf "$report" && mkdir -p "$report"

# A commit's packages, in a tree (on the host make test installs them itself).
# Another run may hold the shared apt cache's lock for a while: wait and retry.
install_packages() {
  local slot=$1 try
  [ "$dist" != host ] || return 0
  for try in 1 2 3 4 5 6 7 8 9 10; do
    online sh -c "make -C $slot/src deps && bash $slot/src/tools/install-deps.sh sound-test" > "$slot/deps.log" 2>&1 && return 0
    grep -q 'lock' "$slot/deps.log" || break
    step "apt is busy elsewhere; trying again in 30 s"
    sleep 30
  done
  tail -n 30 "$slot/deps.log"
  return 1
}

# The slot's build, tests, screenshots and balance table, unless it has them.
produce() {
  local slot=$1 commit=$2 name
  name=$(short "$commit")
  if [ -e "$slot/.complete" ]; then
    step "$name: the cached build in $slot"
    install_packages "$slot" || exit 1
    return 0
  fi
  rm -rf "$slot" && mkdir -p "$slot/src"
  git -C "$repo" archive --format=tar "$commit" | tar -C "$slot/src" -xf -
  step "$name: exported into $slot/src"
  install_packages "$slot" || exit 1
  local status=0
  timed "$name: make test" offline make --no-print-directory -C "$slot/src" test SANITIZE=no JOBS="$jobs" \
    BUILD="$slot/build" > "$slot/test.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] && [ -e "$slot/build/tests/with-sound-server" ]; then
    step "$name: the suite failed ($(grep -c '(Failed)\|(Timeout)\|(SEGFAULT)\|(Subprocess aborted)' "$slot/test.log" || true) tests); those once more, alone"
    status=0
    timed "$name: the failed tests again" offline sh -c "cd $slot/build && ALSOFT_DRIVERS=null xvfb-run -a \
      -s '-screen 0 1024x768x24 -noreset' tests/with-sound-server ctest --rerun-failed --output-on-failure" \
      > "$slot/test-again.log" 2>&1 || status=$?
  fi
  echo "$status" > "$slot/test.status"
  [ -d "$slot/build/game" ] || { tail -n 40 "$slot/test.log"; echo "same-game: $name did not build; $slot/test.log" >&2; exit 1; }
  status=0
  timed "$name: make balance BALANCE_GAMES=$games" offline make --no-print-directory -C "$slot/src" balance \
    BALANCE_GAMES="$games" JOBS="$jobs" BUILD="$slot/build" > "$slot/balance.txt" 2> "$slot/balance.log" || status=$?
  echo "$status" > "$slot/balance.status"
  touch "$slot/.complete"
}

produce "$before_slot" "$before"
produce "$after_slot" "$after"

# Alternately, so that the machine's load drifts over both alike.
exec 7> "$store/$dist/bench.lock"
flock 7
for (( r=1; r<=rounds; r++ )); do
  order="before after"
  (( r % 2 == 1 )) || order="after before"
  for side in $order; do
    slot=$before_slot
    [ "$side" = before ] || slot=$after_slot
    timed "make bench, $side, round $r of $rounds" offline make --no-print-directory -C "$slot/src" bench \
      JOBS="$jobs" BUILD="$slot/build" > "$report/bench-$side-$r.txt" 2>&1 \
      || { tail -n 30 "$report/bench-$side-$r.txt"; echo "same-game: make bench failed; $report/bench-$side-$r.txt" >&2; exit 1; }
  done
done
flock -u 7

# The comparison, and one summary line per check.
compare=$repo/tools/same_game_compare.py
summary=()
failed=0
noisy=0
verdict() {  # check, status of the check (0 same, 3 too noisy, else different), detail
  local word=same
  case $2 in
    0) ;;
    3) word="too noisy to judge"; noisy=1 ;;
    *) word=DIFFERENT; failed=1 ;;
  esac
  summary+=("$(printf '%-12s %-20s %s' "$1" "$word" "$3")")
}

status=0
for slot_side in before after; do
  slot=$before_slot
  [ "$slot_side" = before ] || slot=$after_slot
  s=$(cat "$slot/test.status")
  [ "$s" = 0 ] || { status=1; echo "the $slot_side suite failed: $slot/test.log" >> "$report/tests.txt"; }
done
verdict tests "$status" "make test SANITIZE=no: before status $(cat "$before_slot/test.status"), after $(cat "$after_slot/test.status")"

: > "$report/archives.txt"
status=0
for archive in Graphic.dat Sound.dat Music.dat Data.dat; do
  if ! cmp "$before_slot/build/game/$archive" "$after_slot/build/game/$archive" >> "$report/archives.txt" 2>&1; then
    status=1
  fi
done
verdict archives "$status" "$( [ "$status" = 0 ] && echo "the four byte for byte" || tr '\n' ';' < "$report/archives.txt")"

status=0
"$python" "$compare" pixels "$before_slot/build/screenshots" "$after_slot/build/screenshots" > "$report/pixels.txt" || status=$?
verdict screenshots "$status" "$(tail -n 1 "$report/pixels.txt")"

status=0
if [ "$(cat "$before_slot/balance.status")" != 0 ] || [ "$(cat "$after_slot/balance.status")" != 0 ]; then
  status=1
  echo "make balance failed: before status $(cat "$before_slot/balance.status"), after $(cat "$after_slot/balance.status")" > "$report/balance.txt"
fi
"$python" "$compare" balance "$before_slot/balance.txt" "$after_slot/balance.txt" >> "$report/balance.txt" || status=1
verdict balance "$status" "$(tail -n 1 "$report/balance.txt")"

status=0
"$python" "$compare" bench "$limit" "$report"/bench-before-*.txt -- "$report"/bench-after-*.txt > "$report/bench.txt" || status=$?
verdict bench "$status" "$rounds rounds each: frame times and their ratio to the bare loop, per scene above"

echo
echo "same-game: $(short "$before") against $(short "$after") on $dist ($( [ "$dist" = host ] && echo "this machine" || echo "a fresh tree"))"
for f in pixels.txt balance.txt; do
  grep -v '^pictures: \|^balance: ' "$report/$f" || true
done
cat "$report/bench.txt"
echo
printf '%-12s %-20s %s\n' check verdict detail
printf '%s\n' "${summary[@]}"
echo "same-game: the reports are in $report"
[ "$failed" = 0 ] || exit 1
[ "$noisy" = 0 ] || exit 3
exit 0
