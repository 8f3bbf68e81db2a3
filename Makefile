# The two commands (make run, make test) and the other build modes; each installs what it needs.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

# Debian packages the build and the tests need.
PACKAGES := g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libsdl2-dev libpng-dev libcairo2-dev libfreetype-dev fonts-dejavu-core \
            clang libclang-rt-14-dev xvfb xauth librsvg2-bin poppler-utils desktop-file-utils shared-mime-info xdotool
# What the exports are checked with, and what builds and checks the Debian package.
PACKAGES += mupdf-tools inkscape libxml2-utils lintian dpkg-dev fakeroot
# Image import (SDL2_image) and the test pictures made by other programs.
PACKAGES += libsdl2-image-dev netpbm imagemagick
# The window under a window manager, the code style.
PACKAGES += openbox clang-format
# the X library: the window writes the recovery file when its display is lost
PACKAGES += libx11-dev
# where the window tests find the window and its window manager
PACKAGES += x11-utils
# The browser build and its tests in a real browser.
PACKAGES += emscripten node-acorn chromium python3-websocket

.PHONY: run test deps build build-asan clean fuzz bench soak install uninstall
.PHONY: web web-serve format format-check

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Install them with:"; \
	    echo "  sudo apt-get install -y $$missing"; \
	    exit 1; \
	  fi; \
	fi

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build -j $(JOBS)

run: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build -j $(JOBS) --target meroda
	./build/meroda $(ARGS)

build-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMERODA_SANITIZE=ON >/dev/null
	cmake --build build-asan -j $(JOBS)

test: build build-asan
	@$(MAKE) --no-print-directory format-check
	@# a site built before is brought up to date, so its browser tests see this tree
	@if [ -f build-emscripten/CMakeCache.txt ]; then $(MAKE) --no-print-directory web; fi
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-asan build-fuzz build-bench build-emscripten build-web

# ---- installation ---------------------------------------------------------------------------

# The programs, the bundled home files, the desktop entry, icons, MIME type and
# man pages under $(DESTDIR)$(PREFIX); a real installation (no DESTDIR) also
# refreshes the desktop's caches. `make uninstall` removes exactly those files.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"
	@if [ -z "$(DESTDIR)" ]; then \
	  command -v update-mime-database >/dev/null && update-mime-database "$(PREFIX)/share/mime" || true; \
	  command -v update-desktop-database >/dev/null && update-desktop-database "$(PREFIX)/share/applications" || true; \
	  command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$(PREFIX)/share/icons/hicolor" || true; \
	fi

uninstall:
	@[ -f build/cmake_install.cmake ] || { echo "uninstall: no build/ to learn the installed files from (run make build)"; exit 1; }
	@stage=$$(mktemp -d); \
	DESTDIR="$$stage" cmake --install build --prefix "$(PREFIX)" >/dev/null && \
	(cd "$$stage" && find . -type f | sed 's|^\.||') | while read -r f; do \
	  if [ -e "$(DESTDIR)$$f" ]; then rm -f "$(DESTDIR)$$f" && echo "removed $(DESTDIR)$$f"; fi; \
	done; \
	rm -rf "$$stage"; \
	rmdir "$(DESTDIR)$(PREFIX)/share/meroda/home" "$(DESTDIR)$(PREFIX)/share/meroda" 2>/dev/null || true

# ---- the Debian package -----------------------------------------------------------------------

# build/meroda_VERSION_ARCH.deb from `make install PREFIX=/usr` into a staging
# tree: Depends from dpkg-shlibdeps, Debian's copyright file and changelog.
# Install it with `sudo apt-get install ./build/meroda_*.deb`.
.PHONY: deb
DEB_VERSION := $(shell sed -nE 's/^project.meroda VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
deb: build
	@stage=$$(mktemp -d) && trap 'rm -rf "$$stage"' EXIT && \
	$(MAKE) --no-print-directory install PREFIX=/usr DESTDIR="$$stage" >/dev/null && \
	assets/debian/make_deb.sh "$$stage" "$(DEB_VERSION)" build

# ---- quality gates: fuzzing, benchmarks, soak ------------------------------------------

# The libFuzzer targets (clang) in build-fuzz/; each runs FUZZ_SECONDS over its
# committed corpus. New inputs go to build-fuzz/corpus/<reader>, crashes to
# build-fuzz/artifacts/<reader>; the committed corpus is only read.
FUZZ_READERS := palette script drawing pattern printlist cmdline dospath utf8 symbols pcx font export preferences help
# The picture readers of "Pixelgrafik einbinden": the PCX decoder, the converter with the header size readers.
FUZZ_READERS += pcxdecode picture
FUZZ_READERS += domkey
FUZZ_READERS += startopen droppath homeenv
FUZZ_READERS += exportargs printargs sessionargs thumbargs printtoollist
FUZZ_CXX ?= clang++-14
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DMERODA_FUZZ=ON -DMERODA_TESTS=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_READERS))
	@failed=""; for r in $(FUZZ_READERS); do \
	  mkdir -p build-fuzz/corpus/$$r build-fuzz/artifacts/$$r; \
	  dict=""; [ -f tests/fuzz/$$r.dict ] && dict="-dict=tests/fuzz/$$r.dict"; \
	  echo "== fuzz_$$r for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 build-fuzz/tests/fuzz/fuzz_$$r -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/artifacts/$$r/ $$dict build-fuzz/corpus/$$r tests/fuzz/corpus/$$r \
	    >build-fuzz/fuzz_$$r.log 2>&1 || failed="$$failed $$r"; \
	  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' build-fuzz/fuzz_$$r.log; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: crashes in:$$failed (see build-fuzz/fuzz_<reader>.log, build-fuzz/artifacts/)"; exit 1; fi

# Google Benchmark programs (Release) in build-bench/, results as JSON in build/bench.json.
# Each runs BENCH_REPETITIONS times; the verdicts judge the medians.
BENCH_FILTER ?= .
BENCH_REPETITIONS ?= 5
BENCH_MIN_TIME ?= 0.1
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMERODA_BENCH=ON -DMERODA_TESTS=OFF >/dev/null
	cmake --build build-bench -j $(JOBS) --target meroda_bench
	mkdir -p build
	build-bench/bench/meroda_bench --benchmark_filter='$(BENCH_FILTER)' \
	  --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_min_time=$(BENCH_MIN_TIME) --benchmark_report_aggregates_only=true \
	  --benchmark_out=build/bench.json --benchmark_out_format=json

# Long random sessions against the sanitizer build: SOAK_EVENTS user actions
# from seed SOAK_SEED on, in sessions of 500, spread over JOBS shards. A failing
# session's script is kept as build-asan/soak-seed-N.txt.
SOAK_EVENTS ?= 30000
SOAK_SEED ?= 1
soak: build-asan
	@cd build-asan && rm -f soak-*.log && pids=""; \
	for i in $$(seq 0 $$(($(JOBS) - 1))); do \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  SOAK_EVENTS=$(SOAK_EVENTS) SOAK_SEED=$(SOAK_SEED) GTEST_TOTAL_SHARDS=$(JOBS) GTEST_SHARD_INDEX=$$i \
	    tests/meroda_tests --gtest_filter='Soak*' >soak-$$i.log 2>&1 & pids="$$pids $$!"; \
	done; \
	failed=0; for p in $$pids; do wait $$p || failed=1; done; \
	grep -h -E 'ended on its own|Failure|^seed' soak-*.log || true; \
	echo "soak: $$(cat soak-*.log | grep -c '^\[       OK \]') sessions passed, $$(cat soak-*.log | grep -c '^\[  FAILED  \] Soak.*ms)$$') failed"; \
	[ $$failed = 0 ] || { echo "soak: see build-asan/soak-*.log"; exit 1; }

# ---- the browser build ------------------------------------------------------------------

# The same program as a web page in build-web/ (index.html, the program as
# WebAssembly with its JavaScript, the bundled home files), built by Debian's
# emscripten; the home files are gathered by the native build's tools first.
# emcc's JavaScript optimiser finds Debian's acorn through NODE_PATH.
WEB_NODE_PATH := /usr/share/nodejs
web: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build -j $(JOBS) --target bundled_home bundled_fonts bundled_help
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S . -B build-emscripten -DCMAKE_BUILD_TYPE=Release \
	  -DMERODA_BUNDLED_HOME=$(CURDIR)/build/home -DMERODA_SITE_DIR=$(CURDIR)/build-web >/dev/null
	NODE_PATH=$(WEB_NODE_PATH) cmake --build build-emscripten -j $(JOBS)
	@echo "web: the site is in build-web/ (make web-serve serves it)"

# Serves build-web/ on this machine only; WEB_PORT chooses the port.
WEB_PORT ?= 8024
web-serve:
	@[ -f build-web/index.html ] || { echo "web-serve: no site in build-web/ (run make web first)"; exit 1; }
	@echo "MERODA in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C ends)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web

# ---- code style -------------------------------------------------------------------------

# Every tracked C and C++ source of the program's folders, the tools, tests,
# benchmarks and the browser build, in the style of .clang-format; the two fonts
# tools/fontconv writes are left as it writes them. Debian's clang-format 14 is
# the one the style is measured with: another version may lay lines out otherwise.
FORMAT_DIRS := ui document render screen edit files dialogs text shell platform tools tests bench web
FORMAT_GENERATED := platform/font8x8.cpp ui/interface_font.cpp
FORMAT_FILES = $(filter-out $(FORMAT_GENERATED),$(shell git ls-files -- $(foreach d,$(FORMAT_DIRS),'$(d)/*.cpp' '$(d)/*.h' '$(d)/*.c') 2>/dev/null))
CLANG_FORMAT := clang-format
FORMAT_TOOL_CHECK = @command -v $(CLANG_FORMAT) >/dev/null || { echo "$@: $(CLANG_FORMAT) is missing (sudo apt-get install -y clang-format)"; exit 1; }; \
	$(CLANG_FORMAT) --version | grep -q 'version 14\.' || echo "$@: warning: the style is measured with clang-format 14, this is $$($(CLANG_FORMAT) --version)"; \
	[ -n "$(FORMAT_FILES)" ] || { echo "$@: no tracked sources found (the file list comes from git ls-files)"; exit 1; }

format:
	$(FORMAT_TOOL_CHECK)
	@printf '%s\n' $(FORMAT_FILES) | xargs -r -P $(JOBS) -n 16 $(CLANG_FORMAT) -i

# Lists the files that differ from the style and fails if there are any.
format-check:
	$(FORMAT_TOOL_CHECK)
	@differ=$$(printf '%s\n' $(FORMAT_FILES) | xargs -r -P $(JOBS) -I{} sh -c '$(CLANG_FORMAT) --dry-run -Werror "{}" >/dev/null 2>&1 || echo "{}"' | sort); \
	if [ -n "$$differ" ]; then \
	  echo "format-check: $$(echo "$$differ" | wc -l) files differ from .clang-format (make format lays them out):"; echo "$$differ"; exit 1; \
	fi; \
	echo "format-check: $(words $(FORMAT_FILES)) files in the style of .clang-format"
