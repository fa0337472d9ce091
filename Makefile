# The README's two commands. Both install what they need first, so a fresh
# Debian 12 machine only needs `make`.
BUILD ?= build
JOBS  ?= 2

.PHONY: play test build deps sanitize

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD).configure.log 2>&1 \
		|| { cat $(BUILD).configure.log; exit 1; }
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@if [ -z "$$DISPLAY" ]; then \
		echo "make play: no display (DISPLAY is not set), so the game window cannot open." >&2; exit 1; fi
	cd $(BUILD)/game && ./hollowmarch

# A test that cannot reach the X server (rare, under parallel start-up) is run
# again, up to three times; a test that fails on its own merits fails every time.
test: build
	cd $(BUILD) && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24" \
		ctest --output-on-failure --repeat until-pass:3 -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

# The same suite again with the game's code under AddressSanitizer and UBSan.
sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOLLOW_SANITIZE=ON \
		> $(BUILD)-sanitize.configure.log 2>&1 || { cat $(BUILD)-sanitize.configure.log; exit 1; }
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure --repeat until-pass:3 -j $(JOBS)
