# Entry points for people and CI. `make play` and `make test` do the whole set-up on a fresh
# Debian machine: install missing packages, configure once, build incrementally.

SHELL := /bin/bash
.SHELLFLAGS := -e -o pipefail -c
.DEFAULT_GOAL := build

JOBS ?= $(shell nproc 2>/dev/null || echo 4)
BUILD_DIR ?= build
RELEASE_DIR ?= build-release
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
# Per-test limit in seconds, so a hung test fails instead of eating the CI budget.
CTEST_TIMEOUT ?= 600
# Seconds per benchmark for `make bench` (Google Benchmark 1.7 takes a plain number).
BENCH_MIN_TIME ?= 0.05
# Passed to the game by `make play`, e.g. make play ARGS="--script demo.txt".
ARGS ?=

DEB_PACKAGES := cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
	libsqlite3-dev libbullet-dev nlohmann-json3-dev librecast-dev

# Our source folders; `format` touches nothing else (build trees stay out).
SOURCE_DIRS := platform flow player_vehicles missions_npc services content app tests bench

ASAN_OPTIONS ?= halt_on_error=1:detect_leaks=1:check_initialization_order=1
UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1
# g++ 12's ThreadSanitizer cannot map its shadow memory on kernels with high mmap randomisation
# ("unexpected memory mapping"); run its tests with address randomisation off where allowed.
NO_ASLR = $(shell setarch $$(uname -m) -R true >/dev/null 2>&1 && echo setarch $$(uname -m) -R)

# $(call ctest_in,DIR[,EXTRA]): the suite in one build tree, every test, failures with their output.
# Soak runs (label "soak") are left out; `make soak` runs them.
ctest_in = ctest --test-dir $(1) --output-on-failure -j$(JOBS) --timeout $(CTEST_TIMEOUT) -LE soak$(if $(2), $(2))

# Our own builds treat warnings as errors; a plain `cmake` build leaves OW_WERROR off.
OUR_CMAKE_FLAGS := -G Ninja -DOW_WERROR=ON

.PHONY: help deps build test soak play check check-asan check-tsan check-release bench format clean

help:
	@echo "make play [ARGS=...]  build and run the game (build/openworld)"
	@echo "make test             build and run every test"
	@echo "make soak             the long runs (500 kills of the real game, the story campaign's and the training school's scripts in turn)"
	@echo "make check            the test suite under ASan/UBSan, the concurrency tests under TSan"
	@echo "make check-release    the test suite in a Release build (the type users build)"
	@echo "make bench            build and run the benchmarks briefly"
	@echo "make build | deps | format | clean"

deps:
	@command -v dpkg >/dev/null 2>&1 || { \
	  echo "deps: dpkg not found; install these Debian packages' equivalents: $(DEB_PACKAGES)"; exit 1; }
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
	  dpkg -s "$$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -z "$$missing" ]; then echo "deps: all build packages are installed"; exit 0; fi; \
	echo "deps: missing Debian packages:$$missing"; \
	if [ "$$(id -u)" -ne 0 ]; then \
	  echo "deps: not root; install them with"; \
	  echo "  sudo apt-get install -y$$missing"; \
	  exit 1; \
	fi; \
	export DEBIAN_FRONTEND=noninteractive; \
	need_update=0; \
	for p in $$missing; do \
	  apt-cache show --no-all-versions "$$p" >/dev/null 2>&1 || need_update=1; \
	done; \
	if [ "$$need_update" -eq 1 ]; then apt-get update; fi; \
	apt-get install -y $$missing

build: deps
	@# A failed configure leaves a cache but no build.ninja; once that exists, Ninja re-runs CMake itself.
	@# A tree configured before OW_WERROR existed (or by hand without it) is configured again.
	@test -f $(BUILD_DIR)/build.ninja && grep -q '^OW_WERROR:BOOL=ON$$' $(BUILD_DIR)/CMakeCache.txt \
	  || cmake -S . -B $(BUILD_DIR) $(OUR_CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j$(JOBS)

test: build
	$(call ctest_in,$(BUILD_DIR))

soak: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --timeout $(CTEST_TIMEOUT) -L soak

play: build
	@if [ -z "$(ARGS)" ]; then \
	  echo "The story road: accept the policy (tap AcceptBtn), wait 12, tap CloseSettings, tap CharactersButton,"; \
	  echo "tap SelectBtn, tap careerButton, tap StoryLevelsButton, tap Level1, tap SelectBtnLevels. In the city the"; \
	  echo "first call rings 75 s in (wait 76, tap CallButton); 'markers' shows where the indicator points: walk X Z"; \
	  echo "there, wait for the file, tap StartMissionBtn; after the cut-scene 'markers' lists the four gunmen:"; \
	  echo "aim X Y Z at each (Y about 1.2) and fire 4. Mission passed pays 1000 coins; the next call rings 40 s on."; \
	  echo "The whole road as a script: make play ARGS=\"--script app/scripts/story-road.txt\""; \
	  echo "Levels 1 to 8: app/scripts/story-level-*.txt, each on the --data-dir the one before left (app/README.md)."; \
	fi
	$(abspath $(BUILD_DIR))/openworld $(ARGS)

check: check-asan check-tsan

# The whole suite with address and undefined-behaviour checks; the first error aborts the test.
check-asan: deps
	cmake -S . -B $(ASAN_DIR) $(OUR_CMAKE_FLAGS) -DOW_SANITIZE=address,undefined -DOW_BUILD_BENCH=OFF
	cmake --build $(ASAN_DIR) -j$(JOBS)
	ASAN_OPTIONS=$(ASAN_OPTIONS) UBSAN_OPTIONS=$(UBSAN_OPTIONS) $(call ctest_in,$(ASAN_DIR))

# Only the concurrency tests (files named *Concurrency*Test.cpp) under ThreadSanitizer.
check-tsan: deps
	@if [ -z "$$(find tests -name '*Concurrency*Test.cpp' -print -quit 2>/dev/null)" ]; then \
	  echo "check: no concurrency tests yet (tests/**/*Concurrency*Test.cpp); nothing to run under TSan"; \
	  exit 0; \
	fi; \
	set -x; \
	cmake -S . -B $(TSAN_DIR) $(OUR_CMAKE_FLAGS) -DOW_SANITIZE=thread -DOW_BUILD_BENCH=OFF; \
	cmake --build $(TSAN_DIR) -j$(JOBS); \
	TSAN_OPTIONS=$(TSAN_OPTIONS) $(NO_ASLR) $(call ctest_in,$(TSAN_DIR),-L concurrency)

# The Release type (what `cmake -DCMAKE_BUILD_TYPE=Release` users get) builds and passes too.
check-release: deps
	@# Built as users build it, warnings not fatal: g++ 12 at -O3 reports false positives inside libstdc++ (-Wrestrict).
	cmake -S . -B $(RELEASE_DIR) $(OUR_CMAKE_FLAGS) -DOW_WERROR=OFF -DCMAKE_BUILD_TYPE=Release -DOW_BUILD_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j$(JOBS)
	$(call ctest_in,$(RELEASE_DIR))

bench: build
	@found=0; \
	for src in $$(find bench -name '*.cpp' | sort); do \
	  found=1; exe=$(BUILD_DIR)/$$(basename "$$src" .cpp); \
	  [ -x "$$exe" ] || { echo "bench: $$exe was not built (OW_BUILD_BENCH=OFF in $(BUILD_DIR)?)"; exit 1; }; \
	  echo "== $$exe"; \
	  "$$exe" --benchmark_min_time=$(BENCH_MIN_TIME); \
	done; \
	[ "$$found" -eq 1 ] || echo "bench: no benchmarks in bench/ yet"

format:
	@command -v clang-format >/dev/null 2>&1 || { echo "format: clang-format is not installed"; exit 1; }
	find $(wildcard $(SOURCE_DIRS)) \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 \
	  | xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR) $(ASAN_DIR) $(TSAN_DIR)
