# The README's two commands. Both install what they need first, so a fresh
# Debian 12 or 13 machine only needs `make`.
BUILD ?= build
# Every build uses all of the machine's processors unless told otherwise
# (JOBS=2); the test runs use the same number (tests/CMakeLists.txt keeps the
# tests that cannot share the machine apart).
ifeq ($(origin JOBS),undefined)
JOBS := $(shell nproc 2>/dev/null || echo 2)
endif

.PHONY: play test build deps sanitize

deps:
	@bash tools/install-deps.sh test

# Everything: the game, its data, its tools, the tests and the benchmark.
build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLLOW_TESTS=ON > $(BUILD).configure.log 2>&1 \
		|| { cat $(BUILD).configure.log; exit 1; }
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game and its data, with only what they need installed, and only
# once there is a display to play on. A build folder made here leaves the
# tests out (they need GoogleTest); make test turns them on in the same folder.
play:
	@if [ -z "$$DISPLAY" ]; then \
		echo "make play: no display (DISPLAY is not set), so the game window cannot open." >&2; exit 1; fi
	@bash tools/install-deps.sh play
	@tests=; [ -f $(BUILD)/CMakeCache.txt ] || tests=-DHOLLOW_TESTS=OFF; \
		cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $$tests > $(BUILD).configure.log 2>&1 \
		|| { cat $(BUILD).configure.log; exit 1; }
	@cmake --build $(BUILD) -j $(JOBS) --target hollowmarch game_data
	cd $(BUILD)/game && ./hollowmarch

# Xvfb runs with -noreset: by default it resets whenever its last client leaves,
# and a test process connecting during that reset is refused ("Failed to open
# X11 display"), which each test in a process of its own kept running into.
# SANITIZE=no leaves out the second, sanitizer run (make distro-test does).
# The sound server of the real-server tests is installed first (a PipeWire or
# PulseAudio of their own with a null sink: tests/support/sound_server.h), and
# the suite runs with one more of them for the tests that only need a device:
# SFML 3 opens none without a server once the server's libraries are installed
# (tests/audio/with_sound_server.cpp).
SANITIZE ?= yes
test: build
	@bash tools/install-deps.sh sound-test
	cd $(BUILD) && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
		tests/with-sound-server ctest --output-on-failure -j $(JOBS)
	@if [ "$(SANITIZE)" != no ]; then $(MAKE) --no-print-directory sanitize; fi

# The same suite again with the game's code under AddressSanitizer and UBSan,
# but for the tests that hear through a real sound server: they measure the
# sound, not the code, take a minute alone, and the plain run has them.
HEARD_TESTS = ^(HeardTest|SoundServerTest|PlayersLatency/HeardLatencyTest)\.
sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLLOW_SANITIZE=ON \
		> $(BUILD)-sanitize.configure.log 2>&1 || { cat $(BUILD)-sanitize.configure.log; exit 1; }
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24 -noreset" tests/with-sound-server \
		ctest --output-on-failure -j $(JOBS) -E '$(HEARD_TESTS)'

# Every C++ source compiled, syntax only, against SFML 3.0.2's headers (Ubuntu
# 26.04's SFML), which are not a Debian package: SFML3_HEADERS names their
# include folder (by default ../shared/sfml-3.0.2/include beside this tree).
.PHONY: sfml3-check
sfml3-check: deps
	@JOBS=$(JOBS) bash tools/sfml3-check.sh $(SFML3_HEADERS)

# Every fuzz target for FUZZ_SECONDS each (libFuzzer, clang, ASan + UBSan), one
# at a time, in FUZZ_BUILD. New inputs go to FUZZ_BUILD/corpus/<target>; what
# fuzz/corpus/<target> holds is only read. A finding stops the run with its
# input in FUZZ_BUILD/artifacts/<target>/. Paths are absolute: the harnesses
# work in scratch directories of their own.
FUZZ_SECONDS ?= 120
FUZZ_BUILD   ?= build-fuzz
FUZZ_TARGETS = archive options map points script sjis hollowpack
.PHONY: fuzz fuzz-smoke
fuzz:
	@bash tools/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(FUZZ_BUILD).configure.log 2>&1 \
		|| { cat $(FUZZ_BUILD).configure.log; exit 1; }
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts/$$t; \
		echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
		ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		xvfb-run -a -s "-screen 0 1024x768x24 -noreset" $(FUZZ_BUILD)/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-close_fd_mask=1 -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/artifacts/$$t/ \
			$(CURDIR)/$(FUZZ_BUILD)/corpus/$$t $(CURDIR)/fuzz/corpus/$$t || exit 1; \
	done

# What CI runs: every harness built, and each fuzzed for a few seconds.
fuzz-smoke:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=5

# The README's picture, docs/screenshot.png: the built game on a display server
# of its own, in English, clicked through to the opening's fifth talk page
# (tests/screenshot/hollowshot.cpp). Commit the new picture after looking at it.
.PHONY: screenshot
screenshot: build
	@mkdir -p docs
	cd $(BUILD)/game && ALSOFT_DRIVERS=null ../tests/hollowshot $(CURDIR)/docs/screenshot.png

# Frame times of the game's scenes against a bare SFML loop, start-up time, peak
# memory and the battle's allocations (bench/), in the game's folder. -noreset:
# the memory runs connect after the timing run's window has closed.
.PHONY: bench
bench: build
	cd $(BUILD)/game && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 2048x1536x24 -noreset" ../bench/hollowbench

# The long random-input soak (100,000 frames from program start) in the
# sanitizer build; make test runs a short form of the same test.
SOAK_FRAMES ?= 100000
.PHONY: soak
soak: deps
	@cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLLOW_SANITIZE=ON \
		> $(BUILD)-sanitize.configure.log 2>&1 || { cat $(BUILD)-sanitize.configure.log; exit 1; }
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ALSOFT_DRIVERS=null HOLLOW_SOAK_FRAMES=$(SOAK_FRAMES) xvfb-run -a -s "-screen 0 1024x768x24" \
		tests/hollowtests --gtest_filter='SoakTest.*'

# The source package for an upload to Debian, from HEAD of this checkout:
# hollowmarch_<version>.orig.tar.xz (the release tarball), the Debian part and
# the .dsc, in dist/ (tools/source-package.sh).
.PHONY: source-package
source-package:
	@bash tools/install-deps.sh source
	@bash tools/source-package.sh dist

# The Debian package for the release this runs on, built by dpkg-buildpackage in
# a copy of the sources under $(BUILD)-deb, so that its outputs (written beside
# the source folder) and its build folders stay there; the .deb lands in dist/.
# Its version is the changelog's with ~deb<release>: 1.0.1-1~deb12 <
# 1.0.1-1~deb13 < 1.0.1-1, so an upgrade from Debian 12 to 13 replaces the 12
# build with the 13 build; built on unstable it is 1.0.1-1, as an upload would be.
# Only the Build-Depends are installed for it. The test suite is left out of
# this build (nocheck): make test runs all of it on the same machine; a build
# of the source package runs it (make distro-test DIST=sid).
DEB_WORK ?= $(BUILD)-deb
.PHONY: deb deb-test
deb:
	@bash tools/install-deps.sh deb
	@rm -rf $(DEB_WORK) && mkdir -p $(DEB_WORK)/hollowmarch dist
	@if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then \
		git ls-files -z --cached --others --exclude-standard \
			| tar --null --ignore-failed-read -T - -cf - | tar -C $(DEB_WORK)/hollowmarch -xf -; \
	else \
		tar --exclude='./build*' --exclude=./dist -cf - . | tar -C $(DEB_WORK)/hollowmarch -xf -; \
	fi
	@bash tools/install/deb-version.sh $(DEB_WORK)/hollowmarch/debian/changelog
	cd $(DEB_WORK)/hollowmarch && DEB_BUILD_OPTIONS="parallel=$(JOBS) noddebs nocheck" \
		dpkg-buildpackage -us -uc -b > ../dpkg-buildpackage.log 2>&1 \
		|| { tail -n 60 ../dpkg-buildpackage.log; exit 1; }
	@rm -f dist/hollowmarch_*.deb
	@mv $(DEB_WORK)/hollowmarch_*.deb dist/
	@rm -rf $(DEB_WORK)/hollowmarch
	@ls dist/hollowmarch_*.deb

# Checks the package (lintian, metadata, Depends, file list) and plays it from
# a scratch root; the play-through is a test of build/tests/hollowtests.
deb-test: deb build
	@bash tools/install-deps.sh package-test
	@bash tools/install/package-test.sh $$(ls dist/hollowmarch_*.deb) $(BUILD)

# The README's test command in a fresh minimal tree of Debian DIST (bookworm,
# trixie or sid), then the package built there, installed with apt into a second fresh
# tree and played there by an ordinary user (tools/distro-test.sh); on sid the
# package is built and checked as Debian does, with the tests at build time and
# the autopkgtest (tools/debian-source-test.sh). The trees start from a
# debootstrap cached in DISTRO_CACHE; REFRESH=1 makes it anew, KEEP=1 leaves the
# trees in /var/tmp, DISTRO_SANITIZE=yes adds the sanitizer run, FUZZ=yes the
# fuzz harnesses.
DIST ?= trixie
DISTRO_SANITIZE ?= no
DISTRO_CACHE ?= /var/cache/hollowmarch-distro
.PHONY: distro-test
distro-test: build
	@DISTRO_CACHE=$(DISTRO_CACHE) REFRESH=$(REFRESH) KEEP=$(KEEP) SANITIZE=$(DISTRO_SANITIZE) FUZZ=$(FUZZ) JOBS=$(JOBS) bash tools/distro-test.sh $(DIST) $(BUILD)

# make bench on Debian DIST (bookworm, trixie or sid) in a fresh tree made as
# make distro-test makes its trees (tools/distro-bench.sh), from this
# checkout's files as they are; BENCH_RUNS repeats the bench in that tree, each
# report kept in $(BUILD)/bench-DIST-N.txt. KEEP=1 keeps the tree, and
# TREE=<that tree> benches there again without installing anew.
BENCH_RUNS ?= 1
.PHONY: distro-bench
distro-bench:
	@mkdir -p $(BUILD)
	@DISTRO_CACHE=$(DISTRO_CACHE) REFRESH=$(REFRESH) KEEP=$(KEEP) TREE=$(TREE) BENCH_RUNS=$(BENCH_RUNS) JOBS=$(JOBS) \
		bash tools/distro-bench.sh $(DIST) $(BUILD)

# The installed game under the compositors of the desktops players have
# (DESKTOPS: mutter, GNOME's, by default), each started headless by the test
# as an ordinary user, in a fresh tree of DIST (trixie or sid) with the
# package built there from HEAD (tools/desktop-test.sh). KEEP=1 keeps the
# tree, and the screenshots in its /tmp.
DESKTOPS ?= mutter
.PHONY: desktop-test
desktop-test:
	@DISTRO_CACHE=$(DISTRO_CACHE) KEEP=$(KEEP) JOBS=$(JOBS) DESKTOPS="$(DESKTOPS)" bash tools/desktop-test.sh $(DIST)

# Whole games by the bot with a person's lateness (0 to 45 frames) and aim (0 to
# 16 pixels), BALANCE_GAMES per level and plan, in two processes side by side,
# each with its own display server (started 2 s apart so that the two do not
# pick the same free display number); then the table and the last line. A
# share that exits with an error, or stops short of its games, fails the run.
BALANCE_GAMES ?= 100
.PHONY: balance
balance: build
	@cd $(BUILD)/game && pids=""; for share in 0 1; do \
		ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
			../tests/hollowbalance play $$share 2 $(BALANCE_GAMES) > ../balance-$$share.txt 2> ../balance-$$share.log & \
		pids="$$pids $$!"; sleep 2; \
	done; status=0; share=0; for pid in $$pids; do \
		wait $$pid || { echo "make balance: share $$share exited with status $$?; its log: $(BUILD)/balance-$$share.log" >&2; status=1; }; \
		share=$$((share + 1)); \
	done; \
	../tests/hollowbalance report $(BALANCE_GAMES) 2 ../balance-0.txt ../balance-1.txt || status=1; \
	exit $$status

# Whether two commits make the same game (tools/same-game.sh): each exported,
# built and tested (its screenshots), and its balance table made
# (BALANCE_GAMES=10), on this machine or with DIST=bookworm|trixie|sid in a
# fresh tree as make distro-test makes them; then make bench BENCH_ROUNDS
# times each, alternately; then the four archives, the screenshots' pixels, the
# tables without their timing and each bench scene within 2 % compared. Each
# commit's build is kept in SAME_GAME_CACHE/<dist>/<commit>, so a new AFTER
# builds only the AFTER. AFTER defaults to HEAD; DIST here to the host.
SAME_GAME_CACHE ?= /var/cache/hollowmarch-same-game
SAME_BENCH_ROUNDS ?= 3
.PHONY: same-game
same-game:
	@[ -n "$(BEFORE)" ] || { echo "make same-game: name the commit to compare against: BEFORE=<commit>" >&2; exit 2; }
	@DISTRO_CACHE=$(DISTRO_CACHE) SAME_GAME_CACHE=$(SAME_GAME_CACHE) BENCH_ROUNDS=$(SAME_BENCH_ROUNDS) BALANCE_GAMES=10 \
		JOBS=$(JOBS) bash tools/same-game.sh $(BEFORE) $(or $(AFTER),HEAD) \
		$(if $(filter command line environment,$(origin DIST)),$(DIST),host)
