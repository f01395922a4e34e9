BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra CMake settings, e.g. CMAKE_FLAGS=-DORVELLA_WERROR=ON.
CMAKE_FLAGS ?=
FORMAT_FILES = find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0

.PHONY: all deps build test run format format-check clean tour

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD_DIR)/program/orvella

format:
	$(FORMAT_FILES) | xargs -0 clang-format -i

# Fails, naming each place, when a file is not formatted as .clang-format says.
format-check: deps
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR)

# A picture of every window in $(BUILD_DIR)/tour, on a virtual screen large enough for the work windows.
tour: build
	xvfb-run -a -s "-screen 0 1280x800x24" $(BUILD_DIR)/tests/orvella_tour $(BUILD_DIR)/tour
