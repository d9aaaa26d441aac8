#!/usr/bin/env bash
# make web: the game for the browser in build-web/ (index.html, tessaro.js, tessaro.wasm,
# tessaro.data, the manifest, the icons and the service worker).
#   1. the dependencies, from Debian source packages, into the cache (deps.sh; reused)
#   2. the content the native tools make (tables, sounds) in the native build folder
#   3. the bundled fonts and ICU data
#   4. the game with emscripten, and the page around it
# Environment: BUILD (native build folder, default build), WEB_BUILD (default build-web),
# JOBS, TESSARO_WEB_CACHE (the dependency cache), TESSARO_WEB_TESTS=1 (also the tests).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
source "$here/env.sh"
JOBS=${JOBS:-$(nproc)}
BUILD=${BUILD:-build}
WEB_BUILD=${WEB_BUILD:-build-web}
t0=$(date +%s)

"$here/deps.sh"
t_deps=$(date +%s)

echo "web: content from the native tools ($BUILD)"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja
fi
cmake --build "$BUILD" -j "$JOBS" --target tessaro_tables tessaro_sounds

pack="$WEB_BUILD/pack"
mkdir -p "$pack"
"$here/fonts.sh" "$pack/fonts" "$WEB_BUILD/fonts"
"$here/icu-data.sh" "$pack/icu"
# The generated content as the page ships it: the sounds as Ogg Vorbis instead of WAV (the
# game takes either), a tenth of the bytes.
rm -rf "$pack/generated.new"
cp -a "$BUILD/assets" "$pack/generated.new"
for wav in "$pack/generated.new"/Audio/*.wav; do
  [ -f "$wav" ] || continue
  oggenc -Q -q 2 -o "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done
rm -rf "$pack/generated" && mv "$pack/generated.new" "$pack/generated"

echo "web: the game"
web_tests=${TESSARO_WEB_TESTS:-0}
[ "$web_tests" = 1 ] && web_tests=ON || web_tests=OFF
emcmake cmake -S . -B "$WEB_BUILD/cmake" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_FIND_ROOT_PATH="$TESSARO_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$TESSARO_WEB_PREFIX" \
  -DTESSARO_BUILD_BENCH=OFF -DTESSARO_WEB_TESTS="$web_tests" \
  -DTESSARO_HOST_ASSETS="$root/$pack/generated" \
  -DTESSARO_WEB_FONTS="$root/$pack/fonts" -DTESSARO_WEB_ICU="$root/$pack/icu" >/dev/null
cmake --build "$WEB_BUILD/cmake" -j "$JOBS" --target tessaro
if [ "$web_tests" = ON ]; then
  cmake --build "$WEB_BUILD/cmake" -j "$JOBS"
fi

echo "web: the page"
out="$WEB_BUILD"
cp "$WEB_BUILD/cmake/app/web/tessaro.js" "$WEB_BUILD/cmake/app/web/tessaro.wasm" \
   "$WEB_BUILD/cmake/app/web/tessaro.data" "$out/"
cp web/index.html web/manifest.webmanifest "$out/"
python3 "$here/icons.py" "$out/icons"
python3 "$here/finish.py" "$out"
echo "web: done in $(( $(date +%s) - t0 )) s (dependencies $(( t_deps - t0 )) s): $out/index.html"
