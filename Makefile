# Quick start: `make play` plays the game, `make test` runs every test.
PRESET ?= release
BUILD := build
JOBS ?= $(shell nproc)
GL_DRIVER := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))

.PHONY: play test bench build deps configure asan soak fuzz clean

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
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
		xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS)

# Whole games played by the bot on the asan build, SOAK_JOBS at once, settings and
# seeds drawn by SOAK_SEED; prints the table and fails on a crash, a hang, a stuck
# game or a sanitizer report (see README). Headless games load no GL driver, so
# no leak is suppressed.
SOAK_GAMES ?= 1000
SOAK_JOBS ?= $(shell nproc)
SOAK_SEED ?= 1
SOAK_ROUTES ?= door,car,pipe,robot,any
soak: deps
	@cmake --preset asan > /dev/null && cmake --build build-asan --target orvella -j $(JOBS)
	@python3 tools/soak/soak.py --binary build-asan/orvella --games $(SOAK_GAMES) --jobs $(SOAK_JOBS) \
		--soak-seed $(SOAK_SEED) --routes $(SOAK_ROUTES)

# libFuzzer targets, built with clang into build-fuzz (not part of make build or
# make test): each runs FUZZ_SECONDS on its corpus under build-fuzz/corpus, in
# FUZZ_JOBS processes at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_BUILD := build-fuzz
fuzz:
	@tools/install-deps.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	@fuzz/seed-corpora.sh $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/orvella
	@for t in scene script settings options; do \
		echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
		$(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
			$(if $(filter-out 1,$(FUZZ_JOBS)),-fork=$(FUZZ_JOBS)) \
			-print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/fuzz_$$t- $(FUZZ_BUILD)/corpus/$$t || exit 1; \
	done

clean:
	rm -rf build build-debug build-asan build-fuzz
