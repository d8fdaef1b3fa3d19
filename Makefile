# The project's commands: make run, make test, make bench and friends.
# Each installs the Debian packages it needs, then configures and builds incrementally.

MAKEFLAGS += --no-print-directory

CORE_PACKAGES  := g++ cmake make libgtest-dev libsqlite3-dev
# qt6-tools-dev has CMake's qt_add_translations, qt6-l10n-tools its lupdate and lrelease; Qt Charts
# draws the statistics window, and its CMake package needs Qt OpenGL's, which Debian ships apart.
GUI_PACKAGES   := qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-charts-dev libqt6opengl6-dev xvfb xauth
FUZZ_PACKAGES  := clang libclang-rt-14-dev
BENCH_PACKAGES := libbenchmark-dev
SHOT_PACKAGES  := xdotool imagemagick
# The accessibility test's own D-Bus session and accessibility bus.
A11Y_PACKAGES  := dbus at-spi2-core
# Validators of the menu and AppStream entries, and what CPack needs to build and check the .deb.
PACKAGING_PACKAGES := desktop-file-utils appstream dpkg-dev file lintian man-db
FUZZ_SECONDS   ?= 60
# One date for every build's embedded timestamps (Qt's resource compiler stamps each file,
# the translations too): the changelog's, so that two builds of the same sources agree.
export SOURCE_DATE_EPOCH ?= $(shell dpkg-parsechangelog -l packaging/changelog -STimestamp 2>/dev/null || echo 1)
JOBS           ?= $(shell nproc)

.PHONY: all run test test-asan bench fuzz screenshot deps packaging-deps build package translations clean

all: build

deps:
	@scripts/ensure-packages.sh $(CORE_PACKAGES) $(GUI_PACKAGES)

packaging-deps:
	@scripts/ensure-packages.sh $(PACKAGING_PACKAGES)

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

# Starts the game in this folder, where it keeps Record.txt. Without a display the game
# says so in one line and make fails, since nothing was started.
run: build
	@build/default/velnor

test: build packaging-deps
	@scripts/ensure-packages.sh $(A11Y_PACKAGES)
	@ctest --preset default -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps packaging-deps
	@scripts/ensure-packages.sh $(A11Y_PACKAGES)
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

# The Debian package of an optimised build: build/package/velnor_<version>_<architecture>.deb
package: deps packaging-deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@test -f build/package/CPackConfig.cmake || { echo "make package: there is no game executable to package yet" >&2; exit 1; }
	@cd build/package && cpack

# Plays the real game under a private Xvfb and pictures its window: docs/screenshot.png.
screenshot: build
	@scripts/ensure-packages.sh $(SHOT_PACKAGES)
	@scripts/screenshot.sh

# Brings translations/*.ts up to date with the texts in the sources; translate the new
# (unfinished) ones with Qt Linguist or by hand. make test fails while any is left.
translations: deps
	@scripts/update-translations.sh

clean:
	rm -rf build
