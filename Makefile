# The README's two commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
# The generator is chosen when a build folder is first configured, after `deps` has installed ninja;
# a folder already configured keeps the generator it has.
GEN = $(if $(wildcard $(1)/CMakeCache.txt),,$(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja"))

.PHONY: play test deps build-release build-test bench fuzz clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake -S . -B build/release $(call GEN,build/release) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS) --target hotel

# The bot's default run keeps its own data folder, so it never plays into the player's save.
BOT_DATA ?= build/autoplay-data

play: build-release
	./build/release/hotel $(if $(ARGS),$(ARGS),--data $(BOT_DATA) autoplay)

build-test: deps
	@cmake -S . -B build/test $(call GEN,build/test) -DCMAKE_BUILD_TYPE=Debug -DHOTEL_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	@cmake -S . -B build/release $(call GEN,build/release) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@for b in build/release/bench_*; do $$b; done

# libFuzzer programs of tests/fuzz, built with clang (installed by this target only) and run
# FUZZ_SECONDS each; what they find stays under build/fuzz.
FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/install-fuzz-deps
	@cmake -S . -B build/fuzz $(call GEN,build/fuzz) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DHOTEL_FUZZ=ON -DHOTEL_TESTS=OFF -DHOTEL_BENCH=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzzers
	@tools/run-fuzzers build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
