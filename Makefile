# make play: install what is missing, build, start the game.
# make test: install what is missing, build, run every test (also under ASan/UBSan), install
#            into a temporary prefix and play from there, then the browser build's tests.
# make web:  the game as a web page in build-web/page; make serve-web serves it on 127.0.0.1.
JOBS ?= $(shell nproc)
# Sanitizer test processes are large: as many at once as the free memory holds.
ASAN_JOBS ?= $(shell ./scripts/test-jobs 1536)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
WERROR ?= OFF
WEB_BUILD ?= build-web
WEB_PORT ?= 8080

.PHONY: play test build setup bench clean headless deb web serve-web

setup:
	@./scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DMETRO_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/metro

# The tests build with warnings as errors, as CI does.
test: WERROR = ON
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	./scripts/install-smoke $(BUILD)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DMETRO_SANITIZE=ON -DMETRO_BENCH=OFF -DMETRO_DESKTOP=OFF -DMETRO_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(ASAN_JOBS)
	JOBS=$(JOBS) ./scripts/fuzz-smoke
	JOBS=$(JOBS) ./scripts/web-test $(WEB_BUILD)

web: setup
	JOBS=$(JOBS) ./scripts/web-build $(WEB_BUILD)

serve-web: web
	@echo "serve-web: http://127.0.0.1:$(WEB_PORT)/"
	cd $(WEB_BUILD)/page && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# make deb: the Debian package of the install (metro_VERSION_ARCH.deb in the build folder).
deb: build
	cd $(BUILD) && cpack -G DEB

bench: build
	./$(BUILD)/metro_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz $(WEB_BUILD)
