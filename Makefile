# The two commands: `make run` starts Lumivale, `make test` runs every test. Both install what is missing first.
BUILD ?= build
CONFIG ?= Release
JOBS ?= $(shell nproc)
# Twice the cores: the browser tests spend much of their time waiting on movie time.
TEST_JOBS ?= $(shell echo $$((2 * $(JOBS))))

.PHONY: run test deps configure build clean test-sanitize

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DLUMIVALE_SANITIZED_SWF_TEST=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/lumivale

# Every test, the SWF library's tests once more under the sanitizers among them (the ctest entry
# swf_sanitized builds them in $(BUILD)-sanitize while the other tests run).
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS) --timeout 1200

# The SWF format library's tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, alone.
test-sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMIVALE_SANITIZE=ON -DLUMIVALE_FORMAT_ONLY=ON
	cmake --build $(BUILD)-sanitize --target test_swf -j $(JOBS)
	$(BUILD)-sanitize/tests/test_swf --gtest_brief=1

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize
