# The README's two commands. Both install what they need first, so a fresh
# Debian 12 machine only needs `make`.
BUILD ?= build
JOBS  ?= 2

.PHONY: play test build deps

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

test: build
	cd $(BUILD) && ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24" \
		ctest --output-on-failure -j $(JOBS)
