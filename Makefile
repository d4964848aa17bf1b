# make run   installs what is missing, builds the program, starts it under Wine
# make test  installs what is missing, builds every tree below, runs every test
# make bench the speed figures of the host, Windows and Cortex-M builds
# make dist  the download for Windows users, dist/Eckenrichter-<version>-windows.zip, and
#            the source tarball of HEAD, dist/eckenrichter-<version>.tar.gz
# make install builds the host tree and installs it with cmake --install, under its
#            prefix (/usr/local), below DESTDIR where given
# make deb   the Debian packages of the tracked files as they stand, built in build/deb
# make fuzz  installs clang, fuzzes each fuzz target for FUZZ_SECONDS (60)
# make table installs what it needs and builds build/table/eckenrichter-table alone
# make calibrate installs what it needs and builds build/calibrate/eckenrichter-calibrate alone
# make docs  draws the targets' graph again: docs/targets-*.dot and .svg
# make TREE  builds one tree of the list below, build/TREE, with all cores

# The build trees, each in build/ under its name. The host's table tool is
# the one the other trees' tables are compared with; the Windows trees are
# named after Wine's kinds of prefix, their tests run under Wine.
HOST    := host
MCU     := cortex-m0 cortex-m3
WINDOWS := win32 win64
TREES   := $(HOST) host-sanitize aarch64 s390x $(MCU) $(WINDOWS)

FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
# Debian 12's Ninja takes no part in make's jobserver, so trees built side by
# side split the cores between them. Side by side, make test finds every tree
# up to date in 1.2 s, one tree after another with all cores in 1.5-2 s; a
# build after a model header changed takes as long either way.
TREES_AT_ONCE ?= $(JOBS)
TREE_JOBS ?= $(JOBS)

# How each tree is configured; make table's, make calibrate's and make fuzz's
# trees are built by those targets alone.
RELEASE    := -DCMAKE_BUILD_TYPE=Release
toolchain   = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-$(1).cmake
HOST_TABLE := -DECKENRICHTER_HOST_TABLE=$(CURDIR)/build/$(HOST)/eckenrichter-table
options_host          := $(RELEASE)
options_host-sanitize := -DCMAKE_BUILD_TYPE=Debug -DECKENRICHTER_SANITIZE=ON
options_aarch64       := $(RELEASE) $(call toolchain,aarch64-linux) $(HOST_TABLE)
# A big-endian CPU: the table tool alone.
options_s390x         := $(RELEASE) -DECKENRICHTER_TABLES_ONLY=ON $(call toolchain,s390x-linux) $(HOST_TABLE)
# The correction and the C table program on bare-metal cores, run under
# qemu-system-arm (scripts/mcu-run.sh).
options_cortex-m0     := $(RELEASE) $(call toolchain,cortex-m0) $(HOST_TABLE)
options_cortex-m3     := $(RELEASE) $(call toolchain,cortex-m3) $(HOST_TABLE)
options_win32         := $(RELEASE) $(call toolchain,i686-mingw) $(HOST_TABLE)
options_win64         := $(RELEASE) $(call toolchain,x86_64-mingw) $(HOST_TABLE)
options_table         := $(RELEASE) -DECKENRICHTER_TABLES_ONLY=ON
options_calibrate     := $(RELEASE) -DECKENRICHTER_CALIBRATE_ONLY=ON
# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer.
options_fuzz          := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
                         -DECKENRICHTER_SANITIZE=ON -DECKENRICHTER_FUZZ=ON

# What building and testing each tree needs from Debian besides CMake and
# Ninja.
WINE_TESTS := xvfb xdotool fonts-liberation imagemagick
# The touchscreen calibrator, built in the native Linux trees, which finds
# touchscreens by udev's marks and checks a calibration on a console through
# libinput; its tests replay recordings that a Python script writes, its
# window's tests draw on Xvfb, and its udevmon job is read as udevmon reads
# it, with yaml-cpp.
CALIBRATOR := pkg-config libevdev-dev libevemu-dev libudev-dev libinput-dev \
              libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
CALIBRATOR_TESTS := python3 xvfb xdotool libyaml-cpp-dev
# Touchscreens emulated by umockdev, with their udev database entries from
# the real udev rules, which the calibrator reads in both native trees; and
# in the host tree the real input stacks that read them: libinput, tslib
# and the X server with the dummy video driver and the libinput X driver.
EMULATED_TOUCHSCREENS := umockdev udev
REAL_STACKS := libinput-dev libts-dev libxi-dev xinput xserver-xorg-core xserver-xorg-video-dummy \
               xserver-xorg-input-libinput
# The manual pages are written in scdoc and checked with groff. The Debian
# packages build with debian/control's Build-Depends and debhelper; the host
# tree's tests build them and check them with lintian.
MAN_PAGES := scdoc groff-base
DEBIAN_PACKAGES := build-essential debhelper scdoc $(CALIBRATOR)
packages_host          := g++ libgtest-dev libbenchmark-dev librsvg2-bin imagemagick $(CALIBRATOR) $(CALIBRATOR_TESTS) \
                          $(EMULATED_TOUCHSCREENS) $(REAL_STACKS) $(MAN_PAGES) $(DEBIAN_PACKAGES) lintian
packages_host-sanitize := g++ libgtest-dev librsvg2-bin imagemagick $(CALIBRATOR) $(CALIBRATOR_TESTS) \
                          $(EMULATED_TOUCHSCREENS) $(MAN_PAGES)
packages_aarch64       := g++-aarch64-linux-gnu googletest qemu-user
packages_s390x         := g++-s390x-linux-gnu qemu-user
packages_cortex-m0     := gcc-arm-none-eabi qemu-system-arm
packages_cortex-m3     := $(packages_cortex-m0)
packages_win32         := g++-mingw-w64-i686-posix googletest wine wine32:i386 $(WINE_TESTS)
packages_win64         := g++-mingw-w64-x86-64-posix googletest wine wine64 $(WINE_TESTS)
packages_table         := g++
packages_calibrate     := g++ $(CALIBRATOR) scdoc
packages_deb           := $(DEBIAN_PACKAGES)
packages_fuzz          := $(packages_host) clang-14 libclang-rt-14-dev

# install_for TREE... [PACKAGE...]: what the trees need, and the packages, where missing.
install_for = scripts/install-deps.sh cmake make ninja-build $(sort $(foreach tree,$(1),$(packages_$(tree))) $(2))

# configure DIR OPTIONS: once, for Ninja, which finds a tree up to date in
# milliseconds and runs CMake again by itself where a CMakeLists.txt
# changed; again, from a fresh cache, where the tree was configured with
# other options (build/DIR/configure-options) or for another generator.
configure = \
    if [ "$$(cat build/$(1)/configure-options 2>/dev/null)" != "$(strip $(2))" ] || \
       ! grep -qsx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/$(1)/CMakeCache.txt; then \
        cmake --fresh -G Ninja -S . -B build/$(1) $(2) && echo "$(strip $(2))" >build/$(1)/configure-options; \
    fi

# build_trees TREE...: at most TREES_AT_ONCE side by side, each with its
# share of the cores.
tree_jobs = $(shell at_once=$$(( $(words $(1)) < $(TREES_AT_ONCE) ? $(words $(1)) : $(TREES_AT_ONCE) )); \
                    echo $$(( $(JOBS) / at_once > 1 ? $(JOBS) / at_once : 1 )))
build_trees = $(MAKE) --no-print-directory --output-sync=target -j $(TREES_AT_ONCE) TREE_JOBS=$(call tree_jobs,$(1)) $(1)

.PHONY: all test run bench dist install deb fuzz table calibrate docs clean $(TREES) $(WINDOWS:%=%-program) \
        $(WINDOWS:%=%-dist) $(TREES:%=suite/%) native-tests untimed-windows-tests dist-check docs-check

all:
	@$(call install_for,$(TREES))
	@$(call build_trees,$(TREES))

# A tree whose tests compare its tables with the host tree's tool builds
# after it.
$(foreach tree,$(TREES),$(if $(findstring $(HOST_TABLE),$(options_$(tree))),$(eval $(tree): $(HOST))))

$(TREES):
	@$(call install_for,$@)
	@$(call configure,$@,$(options_$@))
	cmake --build build/$@ -j $(TREE_JOBS)

# The program alone, and what make run closes it with.
$(WINDOWS:%=%-program): %-program:
	@$(call configure,$*,$(options_$*))
	cmake --build build/$* -j $(JOBS) --target Eckenrichter close-when-asked

# What the download holds of each build.
$(WINDOWS:%=%-dist): %-dist:
	@$(call configure,$*,$(options_$*))
	cmake --build build/$* -j $(JOBS) --target Eckenrichter eckenrichter-table

# Once every tree is up to date, the tests that measure no time run: those
# of the trees that run without Wine as one CTest run over all of them,
# beside the Windows trees' (mostly waiting on Wine), each one's output kept
# together, all of them even when one fails; the Windows tests that measure
# time (timers, the running program) run after them, alone, one tree after
# another. The Windows tests of a tree share one Wine session.
test: all
	@$(MAKE) --no-print-directory -j --output-sync=target --keep-going \
	    untimed-windows-tests native-tests dist-check docs-check
	scripts/windows-tests.sh timing $(WINDOWS:%=build/%)

# In the opposite order of the list: the few long tests under qemu start
# first, the host's many short ones keep the cores busy to the end.
reverse = $(if $(1),$(call reverse,$(wordlist 2,$(words $(1)),$(1))) $(firstword $(1)))
native-tests:
	scripts/trees-tests.sh $(JOBS) $(addprefix build/,$(call reverse,$(filter-out $(WINDOWS),$(TREES))))

# One tree's tests.
$(TREES:%=suite/%): suite/%:
	ctest --test-dir build/$* --output-on-failure --parallel $(JOBS)

untimed-windows-tests:
	scripts/windows-tests.sh untimed $(WINDOWS:%=build/%)

dist-check:
	tests/dist/check_archive.sh "$$(scripts/dist.sh $(WINDOWS:%=build/%))"
	tests/dist/check_source_archive.sh "$$(scripts/source-archive.sh)"

run:
	@$(call install_for,$(WINDOWS))
	@arch=$$(scripts/program-arch.sh) && \
	$(MAKE) --no-print-directory $$arch-program && \
	scripts/run.sh build/$$arch

dist:
	@$(call install_for,$(WINDOWS))
	@$(MAKE) --no-print-directory $(WINDOWS:%=%-dist)
	scripts/dist.sh $(WINDOWS:%=build/%)
	scripts/source-archive.sh

install: $(HOST)
	cmake --install build/$(HOST)

deb:
	@$(call install_for,deb)
	scripts/debian-packages.sh build/deb

bench:
	@$(call install_for,$(HOST) $(WINDOWS) $(MCU))
	@$(call build_trees,$(HOST) $(WINDOWS) $(MCU))
	scripts/bench.sh $(addprefix build/,$(HOST) $(WINDOWS) $(MCU))

fuzz:
	@$(call install_for,fuzz)
	@$(call configure,fuzz,$(options_fuzz))
	cmake --build build/fuzz -j $(JOBS) --target fuzzers
	scripts/fuzz.sh build/fuzz $(FUZZ_SECONDS)

# The table tool for this machine, with a compiler and CMake and nothing else.
table:
	@$(call install_for,table)
	@$(call configure,table,$(options_table))
	cmake --build build/table -j $(JOBS) --target eckenrichter-table

# The touchscreen calibrator for this machine, with the libraries it reads
# devices and recordings with and its manual page, and nothing else.
calibrate:
	@$(call install_for,calibrate)
	@$(call configure,calibrate,$(options_calibrate))
	cmake --build build/calibrate -j $(JOBS)

# The targets and their links as CMake's graph of the trees that hold them:
# the host's portable and Linux targets, the 32-bit Windows build's. Each
# comes from a configuration of its own, never built, so that make test
# checks it beside the tests.
GRAPHED := $(HOST) $(firstword $(WINDOWS))
docs:
	@$(call install_for,$(GRAPHED),graphviz)
	@$(foreach tree,$(GRAPHED),$(call configure,$(tree)-graph,$(options_$(tree))) && \
	    scripts/target-graph.sh write build/$(tree)-graph docs/targets-$(tree).dot &&) true

docs-check:
	@$(foreach tree,$(GRAPHED),$(call configure,$(tree)-graph,$(options_$(tree))) >/dev/null && \
	    scripts/target-graph.sh check build/$(tree)-graph docs/targets-$(tree).dot &&) true

clean:
	rm -rf build
