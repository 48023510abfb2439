# Wraps CMake. `make play` installs what building and playing need, builds the game and starts
# it in a window; `make check` installs the rest, builds everything (the browser version for its
# test too) and runs every test. `make web` builds the browser version into build-web/ (Debian's
# emscripten; the data set comes from the native build), `make play-web` serves it.
BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
packages = $(shell grep -v '^\#' tools/debian-packages$(1).txt)
PLAY_PACKAGES := $(call packages,)
CHECK_PACKAGES := $(PLAY_PACKAGES) $(call packages,-check) $(call packages,-web)
WEB_PACKAGES := $(PLAY_PACKAGES) $(call packages,-web)

WEB_BUILD ?= build-web
WEB_PORT ?= 8000
# Debian's emscripten finds its optimiser's acorn only on Debian's Node.js module path.
EMENV := NODE_PATH=/usr/share/nodejs

.PHONY: deps deps-play deps-check deps-web build play check fuzz bench clean web play-web

# Installs the packages given that are not installed yet; apt only runs when one is missing.
# The second argument adds apt options: playing leaves out what the packages only recommend
# (hardware video decoders, GnuPG, manual pages: 75 MB), none of which the build or the game uses.
define install
	@missing=""; for p in $(1); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $(2) $$missing; \
	fi
endef

deps: deps-check
deps-play:
	$(call install,$(PLAY_PACKAGES),--no-install-recommends)
deps-check:
	$(call install,$(CHECK_PACKAGES))
deps-web:
	$(call install,$(WEB_PACKAGES))

# A first configure builds the game and its tools alone; `make check` adds the tests, the
# benchmarks and the browser version the browser tests play.
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DTILEGAME_WERROR=ON -DTILEGAME_TESTS=OFF

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The data set in the player's language, as the installed launcher picks it: GAME_LANG=ja or en,
# else the first of LC_ALL, LC_MESSAGES and LANG that is set (Japanese for ja*, else English).
GAME_LANG ?= $(shell case "$${LC_ALL:-$${LC_MESSAGES:-$${LANG:-}}}" in (ja*) echo ja;; (*) echo en;; esac)

play: deps-play build
	cd $(BUILD)/$(if $(filter ja,$(GAME_LANG)),game,game-en) && ./tilegame -w

check: deps-check $(BUILD)/build.ninja
	cmake -S . -B $(BUILD) -DTILEGAME_TESTS=ON -DTILEGAME_BENCH=ON -DTILEGAME_WEB_TEST=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	fuzz/run 20

fuzz:
	fuzz/run 300

# Only the benchmarks: the soak and the report's probes and trace library have their own runs.
bench: deps-check $(BUILD)/build.ninja
	cmake -S . -B $(BUILD) -DTILEGAME_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	for b in $$(find $(BUILD)/bench -path '*/CMakeFiles' -prune -o -type f -perm -u+x \
	        \( -name 'bench_*' -o -name '*_bench' \) -print | sort); do $$b; done

# The native build writes both data sets (and the plug-in file the data set holds) and the
# page's icons, drawn as the desktop icon is.
web: deps-web $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target gamedata imgplugin tilegame_icons
	$(BUILD)/packaging/tilegame_icons $(BUILD)/web-icons 192 512
	$(EMENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DTILEGAME_WERROR=ON -DTILEGAME_WEB_DATA=$(abspath $(BUILD))/game \
	    -DTILEGAME_WEB_ICONS=$(abspath $(BUILD))/web-icons
	$(EMENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Our server sends the precompressed copies with their Content-Encoding (see the README).
play-web: web
	node tests/web/Serve.mjs $(WEB_BUILD) $(WEB_PORT)

clean:
	rm -rf $(BUILD) build-fuzz $(WEB_BUILD)
