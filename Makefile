# Kolvex: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
BIN := $(BUILD)/bin

SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS := instat_reader svc_answer ini_file version_file

.PHONY: deps configure build run test bench clean sanitize fuzz deb

deps:
	@./scripts/install-deps

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@test -f $(BIN)/data/data.sqlite || $(BIN)/kolvex-cli init $(BIN)
	$(BIN)/kolvex

# The tests that touch the working data run on SQLite and again on a throwaway PostgreSQL server.
test: build
	./scripts/with-test-postgres sh -c 'cd $(BUILD) && ctest --output-on-failure -j $(JOBS)'

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer in its own build folder.
# Leak reports are off: Qt keeps some allocations until exit on purpose.
sanitize: deps
	@test -f $(SANITIZE_BUILD)/CMakeCache.txt || cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKOLVEX_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		./scripts/with-test-postgres sh -c 'cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)'

# libFuzzer harnesses (clang; installed here when missing), each run FUZZ_SECONDS on its corpus in fuzz/corpus.
fuzz: deps
	@command -v clang++ >/dev/null || { if [ "$$(id -u)" -eq 0 ]; then S=""; else S=sudo; fi; \
		$$S apt-get install -y --no-install-recommends clang; }
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DKOLVEX_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) $(foreach f,$(FUZZERS),--target fuzz_$(f))
	@for f in $(FUZZERS); do mkdir -p $(FUZZ_BUILD)/corpus/$$f; \
		echo "fuzz_$$f: $(FUZZ_SECONDS) s"; \
		$(FUZZ_BUILD)/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -print_final_stats=1 \
			$(FUZZ_BUILD)/corpus/$$f fuzz/corpus/$$f || exit 1; done

# The Debian package, in $(BUILD)/package/.
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
