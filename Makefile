# Two commands do everything: `make run` starts the program, `make test` runs every test.
# Both install missing Debian packages (as root) and build first.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
HOME_DIR   ?= $(CURDIR)/demo-home
CMAKE_FLAGS ?=

.PHONY: all deps build run tour test package install check-asan check-tsan fuzz bench format clean

all: build

deps:
	@./scripts/install-packages.sh packages.txt

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./scripts/run-demo.sh $(BUILD) $(HOME_DIR)

tour: build
	./scripts/run-demo.sh $(BUILD) $(HOME_DIR) --tour $(CURDIR)/tour

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The Debian package: $(BUILD)/orvina_VERSION_amd64.deb.
package: build
	cmake --build $(BUILD) --target package

# Installs under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

check-asan: deps
	$(MAKE) build BUILD=build-asan BUILD_TYPE=Debug CMAKE_FLAGS="-DORVINA_SANITIZER=address"
	cd build-asan && LSAN_OPTIONS="suppressions=$(CURDIR)/tests/lsan.supp" \
	    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" ctest --output-on-failure -j $(JOBS) --timeout 900

check-tsan: deps
	$(MAKE) build BUILD=build-tsan BUILD_TYPE=Debug CMAKE_FLAGS="-DORVINA_SANITIZER=thread"
	cd build-tsan && TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 suppressions=$(CURDIR)/tests/tsan.supp" ctest --output-on-failure -j $(JOBS) --timeout 900

# Coverage-guided fuzzing with libFuzzer (clang); FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVINA_LIBFUZZER=ON
	cmake --build build-fuzz -j $(JOBS)
	./scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	./scripts/run-benchmarks.sh $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan build-tsan build-fuzz
