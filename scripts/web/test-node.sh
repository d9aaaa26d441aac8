#!/usr/bin/env bash
# The test programs built for WebAssembly and run under node (CTest with node as the
# emulator), in build-web/tests, with the ICU data and the fonts the page ships. What cannot
# run in a browser is left out by name (cmake/Web.cmake and the list below); everything else
# must pass. Run scripts/web/build.sh first (fonts, ICU data, content). Prints its times.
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
  -DTESSARO_WEB_FONTS="$root/build-web/pack/fonts:$root/build-web/fonts" \
  -DTESSARO_WEB_ICU="$root/build-web/pack/icu" >/dev/null
t0=$(date +%s)
cmake --build build-web/tests -j "$JOBS"
t1=$(date +%s)
# Cases that need what a browser has not, left out by name (GoogleTest's filter; node-env.js
# hands it to the programs): a second thread (the file writer's thread mode, SDL's audio
# thread) or fork() (a child killed while it saves).
no_threads='HeadlessAppTest.MainThreadQueueRunsPostedWorkOnceAtTheNextFrame:FileWriterTest.FlushTriesAFailingFileOnceAndSaysItIsStillWaiting:*/FileWriterModeTest.*/Thread:DataManagerSingletonTest.SavesStillWaitingForTheWriterAreOnDiskWhenTheAppQuitsOrPauses:AudioManagerTest.EverySlotHasADistinctSoundThatSdlMixerLoads'
no_fork='PlayerPrefsTest.SetIsDurableWhenItReturnsEvenIfTheProcessDiesRightAfter:*/DataManagerKillTest.*'
# The settings store's injected read-only fault does not reach the browser build's SQLite file
# layer (the full-disk one does); left out until that layer is looked into.
no_web_fault='SaveFailureTest.TheMessageSaysWhetherTheStorageIsFullOrReadOnly'
export GTEST_FILTER="-$no_threads:$no_fork:$no_web_fault"
ctest --test-dir build-web/tests -j "$JOBS" --timeout 600 --output-on-failure "$@"
echo "web tests under node: built in $(( t1 - t0 )) s, ran in $(( $(date +%s) - t1 )) s"
