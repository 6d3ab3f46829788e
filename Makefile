# The two commands: `make run` starts Lumivale, `make test` runs every test. Both install what is missing first.
BUILD ?= build
CONFIG ?= Release
JOBS ?= $(shell nproc)

.PHONY: run test deps configure build clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/lumivale

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 1200

clean:
	rm -rf $(BUILD)
