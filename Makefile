# The two commands of the project: `make run` and `make test`. See README.md.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: run test bootstrap build test-asan build-asan clean web serve-web smoke-web

run: bootstrap build
	./$(BUILD)/app/tessaro $(ARGS)

test: bootstrap build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bootstrap:
	@scripts/bootstrap

build:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: bootstrap build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE nosan $(CTEST_ARGS)

build-asan:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=ON \
	  -DTESSARO_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The game for the browser in build-web/ (dependencies built once into ~/.cache/tessaro-web;
# see scripts/web/build.sh), served on this machine (HOST=0.0.0.0 for its network, PORT for
# another port than 8080), and its headless smoke test.
web:
	@scripts/bootstrap scripts/web/packages.txt
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/web/build.sh

serve-web:
	scripts/web/serve.py $(if $(PORT),--port $(PORT)) $(if $(HOST),--bind $(HOST)) build-web

smoke-web:
	@scripts/bootstrap scripts/web/packages.txt
	scripts/web/smoke.sh build-web

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-web
