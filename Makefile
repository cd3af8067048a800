# Thin calls of CMake. PRESET is release, debug or sanitize.
PRESET ?= release
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

BUILD := $(if $(filter release,$(PRESET)),build,build-$(PRESET))
PACKAGES := g++ make cmake ninja-build pkg-config libgc-dev libgtest-dev clang-format
CTEST = ctest --test-dir $(BUILD) -j$(JOBS) --output-on-failure
SOURCES = $(shell find app c mods tests tools -name '*.cpp' -o -name '*.h' -o -name '*.c')

.PHONY: run test bench check check-collecting build install format check-format packages clean

# Builds the executable alone; the test programs wait for the first check.
run: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j$(JOBS) --target vob
	@$(BUILD)/vob

test: check-format
	$(MAKE) check
	$(MAKE) check-collecting
	$(MAKE) check PRESET=sanitize

check: build
	$(CTEST)

# The tests again, with very frequent collections.
check-collecting: build
	LD_PRELOAD=libcollect_often.so LD_LIBRARY_PATH="$$PWD/$(BUILD)" \
	  $(CTEST) --label-exclude stress

# ONLY names sections or workloads of bench/run.
bench: build
	@tools/install-packages guile-3.0 sbcl python3 time
	bench/run $(BUILD)/vob $(ONLY)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j$(JOBS)

$(BUILD)/build.ninja: | packages
	cmake --preset $(PRESET)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

format:
	@clang-format -i $(SOURCES)

check-format: packages
	@clang-format --dry-run --Werror $(SOURCES)

packages:
	@tools/install-packages $(PACKAGES)

clean:
	rm -rf build build-debug build-sanitize
