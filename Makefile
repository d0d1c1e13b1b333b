# make run   installs what is missing, builds, starts the program
# make test  installs what is missing, builds, runs every test
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
WASM_BUILD ?= build-wasm
WINDOWS_BUILD ?= build-windows
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 60
FUZZERS = $(basename $(notdir $(wildcard tests/fuzz/*_fuzzer.cpp)))
JOBS ?= $(shell nproc)
PAGE = shared-core/app-ui

.PHONY: all deps configure build cli run test unit fuzz fuzz-build fuzz-smoke bench-fuzz bench-cli wasm wasm-test bench bench-wasm clean page-deps page page-unit page-e2e page-serve bench-page host host-test bench-host bench-panel skin icons dist release-test record-types windows windows-test

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

cli: configure
	cmake --build $(BUILD) -j $(JOBS) --target vexmoor-cli

# The desktop program; without a display, the page in a plain browser instead.
run: host
	./scripts/run-host.sh $(BUILD)

unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The page's record types, written from the engine's field lists
# (shared-core/app-ui/src/engine/records.generated.ts, committed).
record-types: configure
	cmake --build $(BUILD) -j $(JOBS) --target record-types

# One libFuzzer target per reader (tests/fuzz/*_fuzzer.cpp), under the
# address and undefined-behaviour sanitizers: `make fuzz` runs each for
# FUZZ_SECONDS, `make test` shares FUZZ_SMOKE_SECONDS among them.
fuzz-build: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMOOR_BUILD_FUZZERS=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZERS)

fuzz: fuzz-build
	./scripts/run-fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_BUILD) $(FUZZERS)

fuzz-smoke: fuzz-build
	./scripts/run-fuzzers.sh $(shell expr $(FUZZ_SMOKE_SECONDS) / $(words $(FUZZERS))) $(FUZZ_BUILD) $(FUZZERS)

# The engine also compiles to WebAssembly with Debian's emscripten; its Node
# needs Debian's JavaScript modules on the path. The application interface
# becomes an ES module in $(WASM_BUILD)/wasm: vexmoor-engine.mjs and .wasm,
# the page's thin layer engine.mjs and the TypeScript declarations.
wasm:
	./scripts/install-deps.sh wasm
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WASM_BUILD) -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=/usr/share/nodejs cmake --build $(WASM_BUILD) -j $(JOBS)

# The module under Node against the command line: the same scan, tree,
# report and backup, byte for byte.
wasm-test: cli wasm
	VEXMOOR_CLI=$(BUILD)/bin/vexmoor-cli VEXMOOR_WASM=$(WASM_BUILD)/wasm node --test tests/wasm/

# The page: TypeScript, React and Vite, installed from the committed lock file.
page-deps:
	cd $(PAGE) && npm ci --no-audit --no-fund

page: page-deps
	cd $(PAGE) && npm run build

page-unit: page-deps
	cd $(PAGE) && npm test

# The front panel picture behind the stage, drawn as SVG by a script and
# committed as JPEG; only changing the picture needs librsvg2-bin and ImageMagick.
skin:
	node $(PAGE)/skin/makeSkin.mjs > $(PAGE)/skin/MainPage.svg
	rsvg-convert $(PAGE)/skin/MainPage.svg -o $(PAGE)/skin/MainPage.png
	convert $(PAGE)/skin/MainPage.png -strip -quality 88 $(PAGE)/public/gui/MainPage.jpg
	node $(PAGE)/skin/makeReadySound.mjs > $(PAGE)/public/audio/startup-ready.wav

# The program's icon, drawn as SVG by a script and committed in every size and
# format the desktops take; only changing it needs librsvg2-bin, icoutils and icnsutils.
icons:
	./scripts/install-deps.sh icons
	./assets/icons/render.sh

# The built page with the engine module beside it, in Debian's Chromium driven by playwright-core, served
# on 127.0.0.1; packages it writes are compared with the command line's.
page-e2e: cli wasm page-deps
	./scripts/install-deps.sh browser
	cd $(PAGE) && npm run build && VEXMOOR_CLI=$(CURDIR)/$(BUILD)/bin/vexmoor-cli npm run e2e

# The page in any browser: serves the built page on 127.0.0.1 (PORT=0 takes a free port).
PORT ?= 8077
page-serve: wasm page-deps
	cd $(PAGE) && npm run build && node scripts/serve.mjs --port $(PORT)

# The desktop program on WebKitGTK with the built page packed inside it, the
# browser host (the same page in a browser window over loopback HTTP, for
# where there is no display), and the test build of each. The engine's
# module goes into the page.
host: wasm page-deps
	./scripts/install-deps.sh host
	cd $(PAGE) && npm run build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMOOR_BUILD_HOST=ON
	cmake --build $(BUILD) -j $(JOBS) --target vexmoor vexmoor-host-test vexmoor-browser vexmoor-browser-test vexmoor-cli

# The real program under Xvfb, driven through its page; then the browser
# host's test build driven by the page in Chromium.
host-test: host
	./tests/host/run-host-tests.sh $(BUILD)
	./scripts/install-deps.sh browser
	cd $(PAGE) && VEXMOOR_CLI=$(CURDIR)/$(BUILD)/bin/vexmoor-cli \
	  VEXMOOR_BROWSER_HOST=$(CURDIR)/$(BUILD)/bin/vexmoor-browser-test npm run e2e:host

# The desktop program's start, moment by moment, against a bare WebKitGTK
# window showing a static page from the same kind of scheme, and its file
# writes; under Xvfb.
bench-host: host
	cmake --build $(BUILD) -j $(JOBS) --target vexmoor-bare-window
	./benchmarks/host/bench.sh $(BUILD)

# The Debian package of the release programs (never the test build), made and
# linted with Debian's own tools: dist/vexmoor_VERSION_ARCH.deb.
dist: host
	./scripts/install-deps.sh dist
	./scripts/build-deb.sh $(BUILD) dist

# The package as a user gets it: its files and modes, installed by dpkg into
# a scratch root, its command line run, its window opened under Xvfb.
release-test: dist
	./scripts/install-deps.sh host dist
	VEXMOOR_RELEASE_KEEP=$(BUILD)/release ./tests/release/check-deb.sh $(wildcard dist/vexmoor_*.deb)

# The Windows programs, cross-built with Debian's mingw-w64 and packed into
# dist/vexmoor-VERSION-windows-x64.zip: the command line and the browser
# host, whose built page the native build's packer packs. Optimised as the
# Linux build is: at -O3 GCC 12 warns falsely about std::string (-Wrestrict).
windows: wasm page-deps configure
	./scripts/install-deps.sh windows
	cd $(PAGE) && npm run build
	cmake --build $(BUILD) -j $(JOBS) --target vexmoor-embed-page
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMOOR_BUILD_BENCHMARKS=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/mingw-w64-x86_64.cmake \
	  -DVEXMOOR_BUILD_HOST=ON -DVEXMOOR_PAGE_PACKER=$(CURDIR)/$(BUILD)/bin/vexmoor-embed-page
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target vexmoor-cli vexmoor
	./scripts/build-windows-zip.sh $(WINDOWS_BUILD) dist

# The Windows programs under Wine: the engine's unit tests built for
# Windows, the command line against the Linux one on the same sources, and
# the browser host's test build driven by the page in Chromium.
windows-test: windows cli
	./scripts/install-deps.sh browser
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	JOBS=$(JOBS) ./tests/windows/run-windows-tests.sh $(WINDOWS_BUILD) $(BUILD)

test: unit wasm-test page-unit page-e2e fuzz-smoke host-test release-test windows-test

bench: build
	$(BUILD)/bin/vexmoor_bench

# The command line beside sha256sum over one folder, and its peak memory
# over three 1 GiB files (hyperfine and GNU time are installed for this only).
# The fuzz targets' rates beside those of another build of them: build an
# older commit's targets with `make fuzz-build FUZZ_BUILD=...` and name that
# folder as FUZZ_BEFORE.
bench-fuzz: fuzz-build
	./scripts/install-deps.sh bench
	./benchmarks/fuzz/compare_rates.sh $(FUZZ_BEFORE) $(FUZZ_BUILD)

bench-cli: cli
	./scripts/install-deps.sh bench
	./benchmarks/cli/scan_vs_sha256sum.sh $(BUILD)/bin/vexmoor-cli

# The container analysis natively and in the module under Node, side by
# side, with the ratio; and a 1.44 MB disk from bytes to tree in the module.
bench-wasm: build wasm
	VEXMOOR_BENCH=$(BUILD)/bin/vexmoor_bench VEXMOOR_WASM=$(WASM_BUILD)/wasm node benchmarks/wasm/compare.mjs

# The page in headless Chromium: a floppy-sized folder from pick to tree and its backup, and a 100 MB
# folder's load with the longest main-thread task; each beside a bare baseline of the same run.
bench-page: wasm page-deps
	./scripts/install-deps.sh browser
	cd $(PAGE) && npm run build && npm run bench

# The panel in Chromium: time until it is drawn, and the table's redraw after an expand for a
# 200-file folder against the mock disk.
bench-panel: wasm page
	./scripts/install-deps.sh browser
	node benchmarks/panel/panelTimes.mjs

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(WASM_BUILD) $(WINDOWS_BUILD)
