# make run   installs what is missing, builds, starts Eckenrichter.exe under Wine
# make test  installs what is missing, builds host, Windows and ARM64 targets, runs every test
# make bench the speed figures of the host and Windows builds

HOST     := build/host
SANITIZE := build/host-sanitize
WIN32    := build/win32
AARCH64  := build/aarch64
JOBS     ?= $(shell nproc)

CMAKE_WIN32 := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-i686-mingw.cmake \
               -DECKENRICHTER_HOST_TABLE=$(CURDIR)/$(HOST)/eckenrichter-table

CMAKE_AARCH64 := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-aarch64-linux.cmake \
                 -DECKENRICHTER_HOST_TABLE=$(CURDIR)/$(HOST)/eckenrichter-table

.PHONY: all deps host sanitize win32 aarch64 test run bench clean

all: host win32

deps:
	@cmake/install-deps.sh

host: deps
	cmake -S . -B $(HOST) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(HOST) -j $(JOBS)

sanitize: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DECKENRICHTER_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)

win32: deps host
	cmake -S . -B $(WIN32) -DCMAKE_BUILD_TYPE=Release $(CMAKE_WIN32)
	cmake --build $(WIN32) -j $(JOBS)

# The portable code for 64-bit ARM Linux, its tests under qemu-user.
aarch64: deps host
	cmake -S . -B $(AARCH64) -DCMAKE_BUILD_TYPE=Release $(CMAKE_AARCH64)
	cmake --build $(AARCH64) -j $(JOBS)

# The Windows tests run one after another: they share one Wine session and
# some of them measure time.
test: host sanitize win32 aarch64
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)
	ctest --test-dir $(AARCH64) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WIN32) --output-on-failure

run: win32
	cmake/run.sh $(WIN32)

bench: host win32
	cmake/bench.sh $(HOST) $(WIN32)

clean:
	rm -rf build
