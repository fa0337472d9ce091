# The package built as Debian builds an upload, in a fresh tree of unstable.
# Sourced by tools/distro-test.sh, whose in_tree, offline_in_tree, step, timed,
# repo, work and jobs it uses:
#   debian_source_test ROOT  the source package from a clean clone of HEAD;
#       dpkg-buildpackage from the .dsc alone, as an ordinary user, with the
#       test suite at build time; the hardening flags in its log (blhc); a
#       second build by another user with the surroundings changed, which must
#       give the same bytes; lintian --pedantic on the .changes, the .dsc and
#       the .debs, licensecheck over the source, and appstreamcli validate
#       --pedantic; then the real-server tests (debian_real_server_tests). Sets source_deb (the
#       package) and source_build_dir (the first build's CMake folder).
#   debian_autopkgtest ROOT  debian/tests run by autopkgtest against the
#       package installed in ROOT, as the user `player`.

# Runs a command in ROOT as USER, offline (see offline_in_tree), with the
# environment given as NAME=VALUE words before the command.
as_user_in_tree() {
  local root=$1 user=$2; shift 2
  unshare --net chroot --userspec="$user:$user" "$root" /usr/bin/env -i HOME="/home/$user" USER="$user" \
    PATH=/usr/local/bin:/usr/bin:/bin "$@"
}

debian_source_test() {
  local root=$1
  timed "installing git, dpkg-dev, lintian, blhc, appstream, faketime, locales and licensecheck" \
    in_tree "$root" apt-get install -y -qq --no-install-recommends make git dpkg-dev xz-utils lintian blhc appstream \
      faketime locales licensecheck > "$work/source-tools.log" 2>&1 || { tail -n 30 "$work/source-tools.log"; exit 1; }
  # The second build runs in Japanese, which needs the locale's data.
  echo 'ja_JP.UTF-8 UTF-8' > "$root/etc/locale.gen"
  in_tree "$root" locale-gen > /dev/null

  # The source package from a clone of HEAD, nothing uncommitted.
  git clone -q --no-local --depth 1 "file://$repo" "$root/root/hollowmarch-git"
  timed "make source-package" in_tree "$root" make -C /root/hollowmarch-git source-package
  local dsc
  dsc=$(cd "$root/root/hollowmarch-git/dist" && ls hollowmarch_*.dsc)
  local srcdir=hollowmarch-$(sed -n 's/^Version: \(.*\)-[^-]*$/\1/p' "$root/root/hollowmarch-git/dist/$dsc")

  # Two builders; each gets the source package alone.
  in_tree "$root" useradd --create-home --shell /bin/sh builder
  in_tree "$root" useradd --create-home --shell /bin/sh otherbuilder
  local first=/home/builder/build second=/home/otherbuilder/a/longer/path/than/the/first
  mkdir -p "$root$first" "$root$second"
  cp "$root"/root/hollowmarch-git/dist/hollowmarch_* "$root$first/"
  cp "$root"/root/hollowmarch-git/dist/hollowmarch_* "$root$second/"
  in_tree "$root" chown -R builder:builder /home/builder/build
  in_tree "$root" chown -R otherbuilder:otherbuilder /home/otherbuilder/a

  timed "apt-get build-dep $dsc" in_tree "$root" apt-get build-dep -y -qq --no-install-recommends "$first/$dsc" \
    > "$work/build-dep.log" 2>&1 || { tail -n 30 "$work/build-dep.log"; exit 1; }
  in_tree "$root" sh -c 'gcc --version | head -n 1; cmake --version | head -n 1; dpkg-query -W libsfml-dev libgtest-dev debhelper'

  # The first build as a buildd makes it: the tests at build time, in the tree's
  # C.UTF-8, umask 022, the clock as it is.
  timed "dpkg-buildpackage as builder, the tests at build time" \
    as_user_in_tree "$root" builder LANG=C.UTF-8 DEB_BUILD_OPTIONS="parallel=$jobs" \
      sh -c "umask 022 && cd $first && dpkg-source -x $dsc $srcdir > /dev/null && cd $srcdir && dpkg-buildpackage -us -uc" \
      > "$work/dpkg-buildpackage.log" 2>&1 || { tail -n 80 "$work/dpkg-buildpackage.log"; exit 1; }
  grep -E '^(100% tests passed|[0-9]+% tests passed)|^Total Test time' "$work/dpkg-buildpackage.log" | sed 's/^/  /' >&3 || true
  # A buildd's log opens with its environment; blhc reads DEB_BUILD_OPTIONS's
  # parallel=N there to know how far apart a parallel build's "Building CXX
  # object" line and its compiler line may stand (10 lines when it is missing,
  # too few at -j15).
  { echo "DEB_BUILD_OPTIONS=parallel=$jobs"; cat "$work/dpkg-buildpackage.log"; } > "$root$first/build.log"
  # The flags dpkg-buildflags gives for this architecture (PIE is the compiler's default here).
  timed "blhc on the build log" as_user_in_tree "$root" builder blhc "$first/build.log"

  # The second: another user and path, a year and a month later on the clock,
  # another time zone, locale, umask, host name and kernel version, no address
  # space randomisation; without the tests, which write nothing into the package.
  timed "dpkg-buildpackage again, elsewhere, as otherbuilder" \
    unshare --net --uts chroot "$root" /bin/sh -c "hostname another-host && exec setarch $(uname -m) --addr-no-randomize --uname-2.6 \
      setpriv --reuid otherbuilder --regid otherbuilder --init-groups /usr/bin/env -i HOME=/home/otherbuilder \
      USER=otherbuilder PATH=/usr/local/bin:/usr/bin:/bin LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LANGUAGE=ja TZ=GMT-14 \
      DEB_BUILD_OPTIONS='parallel=$jobs nocheck' \
      faketime -f +398d sh -c 'umask 002 && cd $second && dpkg-source -x $dsc $srcdir > /dev/null && cd $srcdir && dpkg-buildpackage -us -uc'" \
      > "$work/dpkg-buildpackage-2.log" 2>&1 || { tail -n 60 "$work/dpkg-buildpackage-2.log"; exit 1; }
  local deb differ=0
  for deb in "$root$first"/*.deb; do
    if cmp -s "$deb" "$root$second/$(basename "$deb")"; then
      step "reproducible: $(basename "$deb") is the same bytes from both builds"
    else
      echo "distro-test: $(basename "$deb") differs between the two builds; files whose contents differ:" >&2
      diff <(dpkg-deb -I "$deb" md5sums) <(dpkg-deb -I "$root$second/$(basename "$deb")" md5sums) >&2 || true
      diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$root$second/$(basename "$deb")") >&2 || true
      differ=1
    fi
  done
  [ "$differ" = 0 ] || exit 1

  # Every licence stated in the source outside debian/ is the project's own:
  # anything else needs a stanza of its own in debian/copyright.
  local others
  others=$(in_tree "$root" sh -c "cd $first/$srcdir && licensecheck --recursive --ignore='^\./(debian|obj-[^/]*|\.pc)/' \
             --shortname-scheme=debian,spdx ." | grep -v -E '[: ](UNKNOWN|Expat)$' || true)
  [ -z "$others" ] || { echo "distro-test: licences other than the project's in the source:" >&2; echo "$others" >&2; exit 1; }
  step "licensecheck: every licence stated outside debian/ is Expat"

  local changes
  changes=$(cd "$root$first" && ls hollowmarch_*_"$(in_tree "$root" dpkg --print-architecture)".changes)
  local report
  report=$(as_user_in_tree "$root" builder lintian --pedantic --display-info --display-experimental "$first/$changes" 2>&1) \
    || { echo "distro-test: lintian failed: $report" >&2; exit 1; }
  [ -z "$report" ] || { echo "distro-test: lintian on $changes (the .dsc and the .debs):" >&2; echo "$report" >&2; exit 1; }
  step "lintian --pedantic --display-info --display-experimental: nothing to say about $changes"

  source_deb=$(ls "$root$first"/hollowmarch_*.deb)
  mkdir -p "$work/unpacked" && dpkg-deb -x "$source_deb" "$work/unpacked"
  # What the flags must have made of each binary: position-independent, bound
  # at load and read-only after relocation, with fortified calls.
  local elf
  for elf in usr/lib/games/hollowmarch/hollowmarch usr/bin/hollowpack; do
    readelf -h "$work/unpacked/$elf" | grep -q 'Type: *DYN' || { echo "distro-test: $elf is not PIE" >&2; exit 1; }
    readelf -d "$work/unpacked/$elf" | grep -q 'FLAGS.*NOW' || { echo "distro-test: $elf lacks BIND_NOW" >&2; exit 1; }
    readelf -lW "$work/unpacked/$elf" | grep -q GNU_RELRO || { echo "distro-test: $elf lacks RELRO" >&2; exit 1; }
    readelf -sW --dyn-syms "$work/unpacked/$elf" | grep -q '__[a-z]*_chk@' || { echo "distro-test: $elf is not fortified" >&2; exit 1; }
  done
  step "hardening: the game and hollowpack are PIE, BIND_NOW, RELRO and fortified"
  cp "$work/unpacked/usr/share/metainfo/org.hollowmarch.Hollowmarch.metainfo.xml" "$root/tmp/"
  report=$(as_user_in_tree "$root" builder appstreamcli validate --pedantic --no-net --no-color \
             /tmp/org.hollowmarch.Hollowmarch.metainfo.xml 2>&1) \
    || { echo "distro-test: appstreamcli validate --pedantic: $report" >&2; exit 1; }
  step "appstreamcli validate --pedantic: $(echo "$report" | tail -n 1)"
  source_build_dir=$root$first/$srcdir/obj-$(in_tree "$root" dpkg-architecture -qDEB_HOST_GNU_TYPE)
  source_checkout=$root$first/$srcdir
  debian_real_server_tests "$root" "$first/$srcdir/obj-$(in_tree "$root" dpkg-architecture -qDEB_HOST_GNU_TYPE)"
}

# The tests that hear the game through a real sound server, from the first
# build's own test binary, as builder. Not at build time: the servers' packages
# bring libasound2 and libpulse0, and with those SFML 3.1's miniaudio no longer
# falls back to its silent NULL device when no server or card answers (a
# buildd has neither), which the build-time suite plays on. So they skip there
# (no server installed) and run here, in the same tree once the build is done:
# all of them on PipeWire, unstable's desktop server, and on PulseAudio the
# ones where SFML 3 differs between the two (the latency it asks for; gaps).
debian_real_server_tests() {
  local root=$1 build=$2
  timed "installing PipeWire, WirePlumber and PulseAudio" \
    in_tree "$root" sh -c 'bash /root/hollowmarch-git/tools/install-deps.sh sound-test &&
      apt-get install -y -qq --no-install-recommends pulseaudio' > "$work/sound-deps.log" 2>&1 \
    || { tail -n 30 "$work/sound-deps.log"; exit 1; }
  local filter
  for server in pipewire pulseaudio; do
    filter='SoundServerTest.*:HeardTest.*:*HeardLatencyTest.*'
    [ "$server" = pipewire ] || filter='*HeardLatencyTest.*:HeardTest.TheTitleIsHeardWholeWithoutGaps:HeardTest.TheDefaultLevelsGiveDebian12sMix'
    timed "the real-server tests on $server, as builder" \
      as_user_in_tree "$root" builder HOME="$build/test-home" HOLLOW_SOUND_SERVER=$server LANG=C.UTF-8 \
        sh -c "cd $build && tests/hollowtests --gtest_filter='$filter'" > "$work/real-server-$server.log" 2>&1 \
      || { tail -n 60 "$work/real-server-$server.log"; exit 1; }
    grep -E '^(default levels|title over|PULSE_LATENCY_MSEC)|^\[  (PASSED|SKIPPED) ' "$work/real-server-$server.log" \
      | sed "s/^/  $server: /" >&3 || true
    ! grep -q '^\[  SKIPPED \]' "$work/real-server-$server.log" \
      || { echo "distro-test: real-server tests skipped on $server" >&2; tail -n 30 "$work/real-server-$server.log" >&2; exit 1; }
  done
}

debian_autopkgtest() {
  local root=$1
  timed "installing autopkgtest and the tests' Depends" \
    in_tree "$root" apt-get install -y -qq --no-install-recommends autopkgtest libgl1-mesa-dri xauth xdotool xvfb \
      > "$work/autopkgtest-deps.log" 2>&1 || { tail -n 30 "$work/autopkgtest-deps.log"; exit 1; }
  # The unpacked source, without the build: autopkgtest reads debian/tests from it.
  mkdir -p "$root/tmp/source"
  tar -C "$source_checkout" --exclude='./obj-*' --exclude=./debian/hollowmarch --exclude='./debian/.debhelper' \
    -cf - . | tar -C "$root/tmp/source" -xf -
  cp "$source_deb" "$root/tmp/"
  timed "autopkgtest --user=player" offline_in_tree "$root" \
    autopkgtest --user=player "/tmp/$(basename "$source_deb")" /tmp/source/ -- null \
    > "$work/autopkgtest.log" 2>&1 || { tail -n 60 "$work/autopkgtest.log"; exit 1; }
  sed -n '/@@@@ summary/,$p' "$work/autopkgtest.log" | grep -E '^[a-z-]+ +(PASS|FAIL|SKIP)' | sed 's/^/  /' >&3
}
