# Quick start: `make play` plays the game, `make test` runs every test.
PRESET ?= release
BUILD := build
JOBS ?= $(shell nproc)
GL_DRIVER := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))

.PHONY: play test bench build deps configure asan clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/orvella

test: build
	@cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; xvfb-run -a -s "-screen 0 1280x720x24" $$b; done

asan: deps
	@cmake --preset asan > /dev/null && cmake --build build-asan -j $(JOBS)
	@# The software GL driver is loaded from the start so that it is still there,
	@# and names its own leaks, when the leak report is made at exit.
	@cd build-asan && LD_PRELOAD=$(GL_DRIVER) ASAN_OPTIONS=verify_asan_link_order=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-debug build-asan
