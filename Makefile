# The project's commands: make run, make test, make bench and friends.
# Each installs the Debian packages it needs, then configures and builds incrementally.

MAKEFLAGS += --no-print-directory

CORE_PACKAGES  := g++ cmake make libgtest-dev
GUI_PACKAGES   := qt6-base-dev xvfb xauth
FUZZ_PACKAGES  := clang libclang-rt-14-dev
BENCH_PACKAGES := libbenchmark-dev
SHOT_PACKAGES  := xdotool imagemagick
FUZZ_SECONDS   ?= 60
JOBS           ?= $(shell nproc)

.PHONY: all run test test-asan bench fuzz screenshot deps build clean

all: build

deps:
	@scripts/ensure-packages.sh $(CORE_PACKAGES) $(GUI_PACKAGES)

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Starts the game in this folder, where it keeps Record.txt. Without a display the game
# says so in one line (status 2), which is not a failure of the build.
run: build
	@build/default/velnor || [ $$? -eq 2 ]

test: build
	@ctest --preset default -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The optimised build's benchmarks, summed up in one table of figures and targets.
bench: deps
	@scripts/ensure-packages.sh $(BENCH_PACKAGES)
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@scripts/bench.sh build/release

# Compares the backwards reading of the results file with a forward reader on inputs
# libFuzzer makes up, for FUZZ_SECONDS per target; stops at the first difference.
fuzz:
	@scripts/ensure-packages.sh $(CORE_PACKAGES) $(FUZZ_PACKAGES)
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz.sh $(FUZZ_SECONDS) build/fuzz

# Plays the real game under a private Xvfb and pictures its window: docs/screenshot.png.
screenshot: build
	@scripts/ensure-packages.sh $(SHOT_PACKAGES)
	@scripts/screenshot.sh

clean:
	rm -rf build
