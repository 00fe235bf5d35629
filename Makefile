# The README's two commands: `make play` and `make test`.
JOBS ?= $(shell nproc)
# The generator is chosen when a build folder is first configured, after `deps` has installed ninja;
# a folder already configured keeps the generator it has.
GEN = $(if $(wildcard $(1)/CMakeCache.txt),,$(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja"))

.PHONY: play test deps build-release build-test bench clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake -S . -B build/release $(call GEN,build/release) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS) --target hotel

play: build-release
	./build/release/hotel $(if $(ARGS),$(ARGS),autoplay)

build-test: deps
	@cmake -S . -B build/test $(call GEN,build/test) -DCMAKE_BUILD_TYPE=Debug -DHOTEL_SANITIZE=ON >/dev/null
	@cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	@cmake -S . -B build/release $(call GEN,build/release) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@for b in build/release/bench_*; do $$b; done

clean:
	rm -rf build
