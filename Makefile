# make run   installs what is missing, builds, starts Eckenrichter.exe under Wine
# make test  installs what is missing, builds host and Windows targets, runs every test
# make bench the speed figures of the host and Windows builds
# make fuzz  installs clang, fuzzes each fuzz target for FUZZ_SECONDS (60)

HOST     := build/host
SANITIZE := build/host-sanitize
WIN32    := build/win32
FUZZ     := build/fuzz
FUZZ_SECONDS ?= 60
JOBS     ?= $(shell nproc)

CMAKE_WIN32 := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-i686-mingw.cmake \
               -DECKENRICHTER_HOST_TABLE=$(CURDIR)/$(HOST)/eckenrichter-table

.PHONY: all deps host sanitize win32 test run bench fuzz clean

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

# The Windows tests run one after another: they share one Wine session and
# some of them measure time.
test: host sanitize win32
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WIN32) --output-on-failure

run: win32
	cmake/run.sh $(WIN32)

bench: host win32
	cmake/bench.sh $(HOST) $(WIN32)

# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer; only this
# target needs clang.
fuzz:
	cmake/install-deps.sh clang-14 libclang-rt-14-dev
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	      -DCMAKE_CXX_COMPILER=clang++-14 -DECKENRICHTER_SANITIZE=ON -DECKENRICHTER_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzzers
	cmake/fuzz.sh $(FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf build
