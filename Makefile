# Wraps CMake. `make play` installs, builds and starts the game in a window; `make check`
# builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := $(shell grep -v '^\#' tools/debian-packages.txt)

.PHONY: deps build play check fuzz bench clean

deps:
	$(SUDO) apt-get update -qq
	DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $(PACKAGES)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTILEGAME_WERROR=ON -DTILEGAME_BENCH=ON

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: deps build
	cd $(BUILD)/game && ./tilegame -w

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	fuzz/run 20

fuzz:
	fuzz/run 300

# Only the benchmarks: the soak and the report's probes and trace library have their own runs.
bench: build
	for b in $$(find $(BUILD)/bench -path '*/CMakeFiles' -prune -o -type f -perm -u+x \
	        \( -name 'bench_*' -o -name '*_bench' \) -print | sort); do $$b; done

clean:
	rm -rf $(BUILD) build-fuzz
