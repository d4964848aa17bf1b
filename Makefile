# make run   installs what is missing, builds the program, starts it under Wine
# make test  installs what is missing, builds host, Windows, ARM64, s390x and Cortex-M targets, runs every test
# make bench the speed figures of the host, Windows and Cortex-M builds
# make dist  the download for Windows users: dist/Eckenrichter-<version>-windows.zip
# make fuzz  installs clang, fuzzes each fuzz target for FUZZ_SECONDS (60)
# make table installs what it needs and builds build/table/eckenrichter-table alone
# make calibrate installs what it needs and builds build/calibrate/eckenrichter-calibrate alone

HOST     := build/host
SANITIZE := build/host-sanitize
AARCH64  := build/aarch64
S390X    := build/s390x
MCU      := build/cortex-m0 build/cortex-m3
FUZZ     := build/fuzz
TABLE    := build/table
CALIBRATE := build/calibrate
FUZZ_SECONDS ?= 60
JOBS     ?= $(shell nproc)

# The Windows build trees are named after Wine's kinds of prefix: build/win32
# (the primary program) and build/win64.
WINDOWS := build/win32 build/win64
toolchain_win32 := i686
toolchain_win64 := x86_64
HOST_TABLE := -DECKENRICHTER_HOST_TABLE=$(CURDIR)/$(HOST)/eckenrichter-table

# configure TREE OPTIONS: once, for Ninja, which finds a tree up to date in
# milliseconds; later builds run CMake again by themselves where a
# CMakeLists.txt changed. A tree of another generator is configured anew.
configure = grep -qsx 'CMAKE_GENERATOR:INTERNAL=Ninja' $(1)/CMakeCache.txt || \
    { rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles && cmake -G Ninja -S . -B $(1) $(2); }
RELEASE := -DCMAKE_BUILD_TYPE=Release
configure_windows = $(call configure,build/$(1),$(RELEASE) $(HOST_TABLE) \
    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-$(toolchain_$(1))-mingw.cmake)

.PHONY: all deps host sanitize win32 win64 win32-program win64-program win32-dist win64-dist aarch64 s390x \
        cortex-m0 cortex-m3 test untimed-windows-tests dist-check run bench dist fuzz table calibrate clean

all: host aarch64 s390x cortex-m0 cortex-m3 win32 win64

deps:
	@scripts/install-deps.sh

host: deps
	@$(call configure,$(HOST),$(RELEASE))
	cmake --build $(HOST) -j $(JOBS)

sanitize: deps
	@$(call configure,$(SANITIZE),-DCMAKE_BUILD_TYPE=Debug -DECKENRICHTER_SANITIZE=ON)
	cmake --build $(SANITIZE) -j $(JOBS)

# Everything, tests included; the tests compare tables with the host build's.
win32 win64: %: deps host
	@$(call configure_windows,$@)
	cmake --build build/$@ -j $(JOBS)

# The program alone, and what make run closes it with.
win32-program win64-program: %-program: deps
	@$(call configure_windows,$*)
	cmake --build build/$* -j $(JOBS) --target Eckenrichter close-when-asked

# What the download holds of each build.
win32-dist win64-dist: %-dist: deps
	@$(call configure_windows,$*)
	cmake --build build/$* -j $(JOBS) --target Eckenrichter eckenrichter-table

# The portable code for 64-bit ARM Linux, its tests under qemu-user.
aarch64: deps host
	@$(call configure,$(AARCH64),$(RELEASE) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-aarch64-linux.cmake $(HOST_TABLE))
	cmake --build $(AARCH64) -j $(JOBS)

# A big-endian CPU: the table tool alone, its tables compared with the host's.
s390x: deps host
	@$(call configure,$(S390X),$(RELEASE) -DECKENRICHTER_TABLES_ONLY=ON \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-s390x-linux.cmake $(HOST_TABLE))
	cmake --build $(S390X) -j $(JOBS)

# The correction and the C table program on bare-metal Cortex-M0 and M3,
# run under qemu-system-arm (scripts/mcu-run.sh); their tables are compared
# with the host build's.
cortex-m0 cortex-m3: %: deps host
	@$(call configure,build/$@,$(RELEASE) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-$@.cmake $(HOST_TABLE))
	cmake --build build/$@ -j $(JOBS)

# The build trees are brought up to date side by side; then the suites that
# measure no time run all at once, so that the cores stay busy to the end,
# each one's output kept together, all of them even when one fails; the
# Windows tests that measure time (timers, the running program) run after
# them, alone, one tree after another. The Windows tests of a tree share one
# Wine session.
BUILDS  := host sanitize aarch64 s390x cortex-m0 cortex-m3 win32 win64
UNTIMED := build/cortex-m0 build/cortex-m3 $(SANITIZE) $(AARCH64) $(HOST) $(S390X)
test:
	@$(MAKE) --no-print-directory -j $(JOBS) --output-sync=target $(BUILDS)
	@$(MAKE) --no-print-directory -j --output-sync=target --keep-going \
	    $(addprefix suite/,$(UNTIMED)) untimed-windows-tests dist-check
	scripts/windows-tests.sh timing $(WINDOWS)

# One suite's tests one after another: the suites already share the cores.
suite/%:
	ctest --test-dir $* --output-on-failure

untimed-windows-tests:
	scripts/windows-tests.sh untimed $(WINDOWS)

dist-check:
	tests/dist/check_archive.sh "$$(scripts/dist.sh $(WINDOWS))"

run: deps
	@arch=$$(scripts/program-arch.sh) && \
	$(MAKE) --no-print-directory $$arch-program && \
	scripts/run.sh build/$$arch

dist: win32-dist win64-dist
	scripts/dist.sh $(WINDOWS)

bench: host win32 win64 cortex-m0 cortex-m3
	scripts/bench.sh $(HOST) $(WINDOWS) $(MCU)

# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer; only this
# target needs clang.
fuzz:
	scripts/install-deps.sh clang-14 libclang-rt-14-dev
	@$(call configure,$(FUZZ),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	    -DCMAKE_CXX_COMPILER=clang++-14 -DECKENRICHTER_SANITIZE=ON -DECKENRICHTER_FUZZ=ON)
	cmake --build $(FUZZ) -j $(JOBS) --target fuzzers
	scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS)

# The table tool for this machine, with a compiler and CMake and nothing else.
table:
	@scripts/install-deps.sh --only cmake make ninja-build g++
	@$(call configure,$(TABLE),$(RELEASE) -DECKENRICHTER_TABLES_ONLY=ON)
	cmake --build $(TABLE) -j $(JOBS) --target eckenrichter-table

# The touchscreen calibrator for this machine, with the libraries it reads
# devices and recordings with and nothing else.
calibrate:
	@scripts/install-deps.sh --only cmake make ninja-build g++ pkg-config libevdev-dev libevemu-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
	@$(call configure,$(CALIBRATE),$(RELEASE) -DECKENRICHTER_CALIBRATE_ONLY=ON)
	cmake --build $(CALIBRATE) -j $(JOBS) --target eckenrichter-calibrate

clean:
	rm -rf build
