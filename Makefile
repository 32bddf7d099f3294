# Everyday commands. `make run` and `make test` do all the set-up they need.
BUILD_DIR      ?= build
TEST_BUILD_DIR ?= build-test
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS   ?= 60
FUZZERS        ?=
JOBS           ?= $(shell nproc)
WERROR         ?= OFF
WINDOWS_BUILD_DIR ?= build-windows
SHELL          := /bin/bash

.PHONY: run test build build-all build-tests bench fuzz package gallery screenshots windows clean

# The program alone: what running it needs, nothing of the test suite.
$(BUILD_DIR)/CMakeCache.txt:
	tools/install-deps.sh run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	    -DDODEV_WERROR=$(WERROR)

# The program, its command line and what installing them takes (their manual
# pages), so that `cmake --install` works after `make run`.
build: $(BUILD_DIR)/CMakeCache.txt
	@tools/install-deps.sh run
	cmake --build $(BUILD_DIR) -j $(JOBS) --target Dodev_Kyo dodev-kyo compressed_docs

run: build
	$(BUILD_DIR)/Dodev_Kyo

# Everything installed: the program, the command line and their files.
build-all: $(BUILD_DIR)/CMakeCache.txt
	@tools/install-deps.sh package
	cmake --build $(BUILD_DIR) -j $(JOBS)

$(TEST_BUILD_DIR)/CMakeCache.txt:
	tools/install-deps.sh test
	cmake -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DDODEV_SANITIZE=ON -DDODEV_WERROR=$(WERROR)

build-tests: $(TEST_BUILD_DIR)/CMakeCache.txt
	@tools/install-deps.sh test
	cmake -S . -B $(TEST_BUILD_DIR) -DDODEV_WERROR=$(WERROR) >/dev/null
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)

# CTest's summary line is repeated last, after any list of skipped tests.
test: build-tests
	@cd $(TEST_BUILD_DIR) && set -o pipefail && \
	    ctest --output-on-failure -j $(JOBS) --timeout 120 | tee ctest.log; \
	    status=$$?; grep -E '^[0-9]+% tests passed' ctest.log | tail -n 1; exit $$status

bench:
	@tools/install-deps.sh test
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DDODEV_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target benchmarks
	@echo "Benchmarks are in build-bench/bench/"

# Each fuzzer runs FUZZ_SECONDS (FUZZERS=datafile picks some); what they find
# goes into tests/fuzz/<name>/, which `make test` replays.
fuzz:
	@tools/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DDODEV_FUZZ=ON -DDODEV_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzzers
	tests/fuzz/run-fuzzers.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) $(FUZZERS)

package: build-all
	cd $(BUILD_DIR) && cpack -G DEB
	lintian --fail-on error,warning $(BUILD_DIR)/dodev-kyo_*.deb

gallery: $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --target button_gallery
	$(BUILD_DIR)/tools/button_gallery/button_gallery docs/gallery.png docs/gallery-2x.png

# The README's screenshots, taken from the real program under Xvfb.
screenshots: build
	@tools/install-deps.sh docs
	tools/screenshots.sh $(BUILD_DIR)/Dodev_Kyo docs

# The Windows setup program, cross-built with mingw-w64 and packed by NSIS:
# $(WINDOWS_BUILD_DIR)/Dodev_Kyo-<version>-setup.exe, with Dodev_Kyo.exe and
# dodev-kyo.exe.
windows:
	@tools/install-deps.sh windows
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s -DBUILD_TESTING=OFF \
	    -DDODEV_WERROR=$(WERROR) \
	    -DDODEV_HOST_XXHASH_HEADER=/usr/include/xxhash.h
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target windows_installer
	@ls -l $(WINDOWS_BUILD_DIR)/Dodev_Kyo-*-setup.exe

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR) $(FUZZ_BUILD_DIR) $(WINDOWS_BUILD_DIR) build-bench
