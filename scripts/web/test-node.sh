#!/usr/bin/env bash
# The test programs built for WebAssembly and run under node (CTest with node as the
# emulator), in build-web/tests. What needs fork(), threads, an audio device, a C# runtime or
# the native tools stays out or fails here for that reason (the note in cmake/Web.cmake); the
# native suite (make test) is the judge. Run scripts/web/build.sh first (fonts, content).
#   scripts/web/test-node.sh [ctest arguments]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
source "$here/env.sh"
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD:-build}
emcmake cmake -S . -B build-web/tests -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_FIND_ROOT_PATH="$TESSARO_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$TESSARO_WEB_PREFIX" \
  -DTESSARO_BUILD_BENCH=OFF -DTESSARO_WEB_TESTS=ON -DTESSARO_HOST_ASSETS="$root/$BUILD/assets" \
  -DTESSARO_WEB_FONTS="$root/build-web/pack/fonts" >/dev/null
cmake --build build-web/tests -j "$JOBS"
ctest --test-dir build-web/tests -j "$JOBS" --timeout 600 "$@"
