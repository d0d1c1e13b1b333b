# make run   installs what is missing, builds, starts the program
# make test  installs what is missing, builds, runs every test
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: all deps configure build cli run test unit fuzz bench clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

cli: configure
	cmake --build $(BUILD) -j $(JOBS) --target vexmoor-cli

run: cli
	$(BUILD)/bin/vexmoor-cli scan --mock

unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMOOR_BUILD_FUZZERS=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target engine_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/bin/engine_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=70000 \
	  $(FUZZ_BUILD)/corpus tests/fuzz/seeds

test: unit fuzz

bench: build
	$(BUILD)/bin/vexmoor_bench

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
