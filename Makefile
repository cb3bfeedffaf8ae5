# Kelvad: the two commands of the README (make run, make test), plus make bench.
# Each target installs the Debian packages it needs when they are missing.

BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_BENCH ?= build-bench
BUILD_FUZZ ?= build-fuzz
BUILD_DEB  ?= build-deb
FUZZ_SECONDS ?= 300
JOBS       ?= $(shell nproc)

BUILD_PKGS = cmake g++ make pkg-config libglib2.0-dev libglib2.0-dev-bin libgtk2.0-dev liberfa-dev
TEST_PKGS  = $(BUILD_PKGS) clang libclang-rt-dev libgtest-dev xvfb xauth xdotool x11-apps imagemagick poppler-utils libxml2-utils \
             python3-pyatspi at-spi2-core libatk-adaptor libgail-common dbus dbus-x11 \
             fonts-dejavu-core dpkg-dev file appstream ccache
RUN_PKGS   = $(BUILD_PKGS)
# make deb: CPack's DEB generator with dpkg-shlibdeps (dpkg-dev), the metainfo check (appstream).
DEB_PKGS   = $(BUILD_PKGS) dpkg-dev file appstream ccache
FUZZ_PKGS  = $(BUILD_PKGS) clang libclang-rt-dev xvfb xauth
BENCH_PKGS = $(BUILD_PKGS) libbenchmark-dev libgtest-dev libx11-dev xvfb xauth dbus at-spi2-core libatk-adaptor libgail-common

# A virtual X server for the window tests and benchmarks. -noreset: the server otherwise
# resets each time its last client leaves, and a program that connects during the reset is
# refused ("cannot open display"), which made a test fail now and then.
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Installs the listed packages that dpkg does not report as installed.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

.PHONY: run test bench fuzz fuzz-build build deb deps-run deps-test deps-bench deps-fuzz deps-deb clean

deps-run:
	$(call install_missing,$(RUN_PKGS))

deps-test:
	$(call install_missing,$(TEST_PKGS))

deps-bench:
	$(call install_missing,$(BENCH_PKGS))

deps-fuzz:
	$(call install_missing,$(FUZZ_PKGS))

deps-deb:
	$(call install_missing,$(DEB_PKGS))

build: deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/kelvad ]; then $(BUILD)/kelvad; \
	 else echo "Kelvad has no window yet: only the computing core is built (see make test)."; fi

# The sanitized programs report leaks of their own, not the ones the desktop libraries keep
# until the end (tests/lsan.supp).
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 G_SLICE=always-malloc UBSAN_OPTIONS=print_stacktrace=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

# The shipped build and the package's build compile the same sources with the same flags in
# two folders: through ccache (paths taken relative to the source, the build folder left out
# of the hash), the package's build reuses the shipped build's objects instead of compiling
# everything a third time.
CACHED = -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

# The whole suite: the layer check of the includes, a few seconds of each fuzz target, everything (windows and the end-to-end
# run included) under AddressSanitizer and UndefinedBehaviorSanitizer, then everything again
# as it is shipped, each under a virtual X server. Every window test program has a program
# directory of its own, so the tests run side by side.
test: deps-test
	python3 tools/check_layers.py src
	$(MAKE) --no-print-directory fuzz-build
	fuzz/run.sh $(BUILD_FUZZ) 5
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DKELVAD_CORE_ONLY=OFF -DKELVAD_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && $(SANITIZER_ENV) $(XVFB) ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CACHED)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory deb
	$(XVFB) dbus-run-session -- /usr/bin/python3 tests/package/check_package.py $(BUILD_DEB)

bench: deps-bench
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DKELVAD_BENCH=ON
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	$(BUILD_BENCH)/kelvad_bench
	bench/calc_batch.sh $(BUILD_BENCH)/kelvad-calc 1000000
	$(XVFB) $(BUILD_BENCH)/kelvad_ui_bench
	@echo "== start-up with the accessibility bridge on, as a screen-reader user has it"
	$(XVFB) dbus-run-session -- env GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0 \
	  $(BUILD_BENCH)/kelvad_ui_bench --benchmark_filter=StartMainWindow
	$(XVFB) $(BUILD_BENCH)/startup_bench $(BUILD_BENCH)/kelvad $(BUILD_BENCH)/bare_window

# The fuzz targets (libFuzzer with AddressSanitizer and UBSan), built with clang; the one
# that drives real windows builds the window library too.
fuzz-build: deps-fuzz
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVAD_FUZZ=ON -DKELVAD_CORE_ONLY=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS (300 by default) each.
fuzz: fuzz-build
	fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) 2

# Installs Kelvad into PREFIX (by default ~/.local/share/kelvad: the settings live beside the
# program, so the directory must be one the user can write), with its menu entry and icon.
# A Kelvad.ini already there is kept.
.PHONY: install
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(abspath $(PREFIX))")

# The Debian package kelvad_VERSION_ARCH.deb in $(BUILD_DEB): the programs in /usr/bin, their
# shipped files in /usr/share/kelvad, each user's settings in ~/.config/kelvad.
deb: deps-deb
	cmake -S . -B $(BUILD_DEB) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVAD_TESTS=OFF \
	  -DKELVAD_SYSTEM_INSTALL=ON -DCMAKE_INSTALL_PREFIX=/usr $(CACHED)
	cmake --build $(BUILD_DEB) -j $(JOBS)
	cd $(BUILD_DEB) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_BENCH) $(BUILD_FUZZ) $(BUILD_DEB)
