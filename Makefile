# The project's commands: make run, make test, make bench and friends. Each installs the Debian
# packages it needs, then runs a workflow of CMakePresets.json, which says how to configure,
# build, test, benchmark, fuzz and package.

MAKEFLAGS += --no-print-directory

CORE_PACKAGES  := g++ cmake make libgtest-dev libsqlite3-dev
# qt6-tools-dev has CMake's qt_add_translations, qt6-l10n-tools its lupdate and lrelease; Qt Charts
# draws the statistics window, and its CMake package needs Qt OpenGL's, which Debian ships apart.
# qt6-translations-l10n has Qt's own Russian texts (qtbase_ru.qm), which the game loads. Qt
# Multimedia plays the sound cues, from a module of their own.
GUI_PACKAGES   := qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-charts-dev libqt6opengl6-dev libfontconfig-dev \
                  xvfb xauth qt6-translations-l10n qt6-multimedia-dev
FUZZ_PACKAGES  := clang libclang-rt-14-dev
# valgrind's callgrind counts the instructions to the first paint.
BENCH_PACKAGES := libbenchmark-dev bsdextrautils valgrind
SHOT_PACKAGES  := xdotool imagemagick
# The accessibility tests' own D-Bus session and accessibility bus; the game played by ear
# under Debian's screen reader Orca, with a window manager, keys typed by xdotool, and
# espeak-ng to time what Orca says; x11-xkb-utils gives the test's X server a Russian keyboard.
A11Y_PACKAGES  := dbus at-spi2-core orca openbox xdotool espeak-ng x11-xkb-utils
# The Wayland test's headless compositor and Qt's Wayland platform.
WAYLAND_PACKAGES := weston qt6-wayland
# The sound cues heard: a PulseAudio server of the test's own, its null sink recorded by parec.
SOUND_PACKAGES := pulseaudio pulseaudio-utils
# Validators of the menu and AppStream entries, and what CPack needs to build and check the .deb.
PACKAGING_PACKAGES := desktop-file-utils appstream dpkg-dev file lintian man-db
export FUZZ_SECONDS ?= 60
# One date for every build's embedded timestamps (Qt's resource compiler stamps each file,
# the translations too): the changelog's, so that two builds of the same sources agree.
export SOURCE_DATE_EPOCH ?= $(shell dpkg-parsechangelog -l packaging/changelog -STimestamp 2>/dev/null || echo 1)
# Both cores for the builds and the tests, unless JOBS says otherwise.
JOBS           ?= $(shell nproc)
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

.PHONY: all run test test-asan test-tsan bench fuzz screenshot deps packaging-deps build package translations clean

all: build

deps:
	@scripts/ensure-packages.sh $(CORE_PACKAGES) $(GUI_PACKAGES)

packaging-deps:
	@scripts/ensure-packages.sh $(PACKAGING_PACKAGES)

# Everything, the tests too.
build: deps
	@cmake --workflow --preset build

# Builds the game alone and starts it in this folder, where it keeps Record.txt. Without
# a display the game says so in one line and make fails, since nothing was started.
run: deps
	@cmake --workflow --preset game
	@build/default/velnor

test: deps packaging-deps
	@scripts/ensure-packages.sh $(A11Y_PACKAGES) $(WAYLAND_PACKAGES) $(SOUND_PACKAGES)
	@cmake --workflow --preset default

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps packaging-deps
	@scripts/ensure-packages.sh $(A11Y_PACKAGES) $(WAYLAND_PACKAGES) $(SOUND_PACKAGES)
	@cmake --workflow --preset asan

# The history's tests (its writer thread and the window's calls) under ThreadSanitizer.
test-tsan: deps
	@cmake --workflow --preset tsan

# The optimised build's benchmarks, summed up in one table of figures and targets.
bench: deps
	@scripts/ensure-packages.sh $(BENCH_PACKAGES) $(SOUND_PACKAGES)
	@rm -f build/release/bench/figures.tsv
	@status=0; cmake --workflow --preset bench || status=$$?; scripts/bench-table.sh build/release; exit $$status

# Compares the backwards reading of the results file with a forward reader on inputs
# libFuzzer makes up, for FUZZ_SECONDS per target; stops at the first difference.
fuzz:
	@scripts/ensure-packages.sh $(CORE_PACKAGES) $(FUZZ_PACKAGES)
	@cmake --workflow --preset fuzz

# The Debian package of an optimised build: build/package/velnor_<version>_<architecture>.deb
package: deps packaging-deps
	@cmake --workflow --preset package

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
