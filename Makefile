# The two commands: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
FUZZ := build/fuzz
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4
WEB_BUILD := build/web-build

.PHONY: run test setup build build-asan web bench soak fuzz package lint format-check clean

setup:
	@scripts/setup.sh

build: setup
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/minimart

build-asan: setup
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMINIMART_SANITIZE=ON -DMINIMART_APP=OFF -DMINIMART_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS)

# The page in build/web (see the README); the libraries are built once into build/web-deps.
web: setup
	JOBS=$(JOBS) scripts/build-web.sh

test: build build-asan web
	scripts/format-check.sh
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS) -L unit
	cd $(WEB_BUILD) && ctest --output-on-failure

# Not part of test: 1,000 autoplayed levels with a clumsy finger, a summary line at the end.
soak: build
	scripts/soak.sh $(RELEASE)/minimart

# Each fuzz target (the scene loader, the image lists and read-ahead, levels.json, input scripts, a damaged
# settings store, the PNG reader) for FUZZ_SECONDS under ASan+UBSan with libFuzzer, FUZZ_JOBS at once.
fuzz: setup
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DMINIMART_FUZZ=ON -DMINIMART_SANITIZE=ON -DMINIMART_WERROR=OFF -DMINIMART_APP=OFF -DMINIMART_BENCH=OFF -DMINIMART_TESTS=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_scene fuzz_images fuzz_levels fuzz_script fuzz_settings fuzz_png
	fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# A Debian package of the release build (build/release/package/minimart_VERSION_ARCH.deb).
package: build
	cmake --build $(RELEASE) --target package

# clang-tidy with the checks in .clang-tidy over everything the release build compiles; fails on any finding.
lint: build
	JOBS=$(JOBS) scripts/lint.sh $(RELEASE)

# Fails listing the C++ files clang-format (.clang-format) would change; `clang-format -i FILE` mends one.
format-check:
	scripts/format-check.sh

# The engine's benchmarks, then the page's first frame over 4G and slow 3G (bench/web/first-frame.mjs).
bench: build web
	$(RELEASE)/bench/minimart_bench
	node bench/web/first-frame.mjs build/web build/web-deps

clean:
	rm -rf build
