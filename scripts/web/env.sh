# Sourced by the browser build scripts: where the dependency cache lives, its key, and an
# emscripten configuration whose library cache is writable (Debian's copy is frozen).
web_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
web_root=$(cd "$web_here/../.." && pwd)

: "${TESSARO_WEB_CACHE:=${XDG_CACHE_HOME:-$HOME/.cache}/tessaro-web}"
export TESSARO_WEB_CACHE

web_emver=$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || echo none)
# The key covers the pinned versions, the recipe (with SDL2's recorded configure checks) and
# the compiler.
web_key=$( { cat "$web_here/versions.txt" "$web_here/deps.sh" "$web_here"/sdl2-checks.cmake; echo "$web_emver"; } | sha256sum | cut -c1-16)
# TESSARO_WEB_DEPS may be set to build or use a prefix elsewhere.
: "${TESSARO_WEB_DEPS:=$TESSARO_WEB_CACHE/deps-$web_key}"
export TESSARO_WEB_DEPS
export TESSARO_WEB_PREFIX="$TESSARO_WEB_DEPS/prefix"

web_emcache="$TESSARO_WEB_CACHE/emcache-$web_emver"
web_emconfig="$TESSARO_WEB_CACHE/emscripten-$web_emver.config"
if [ ! -f "$web_emconfig" ] || [ ! -d "$web_emcache/sysroot" ]; then
  mkdir -p "$TESSARO_WEB_CACHE"
  if [ ! -d "$web_emcache/sysroot" ]; then
    rm -rf "$web_emcache.tmp"
    cp -a /usr/share/emscripten/cache "$web_emcache.tmp"
    rm -f "$web_emcache.tmp/cache.lock"
    mv "$web_emcache.tmp" "$web_emcache"
  fi
  sed -e '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten > "$web_emconfig.tmp"
  {
    echo
    echo "FROZEN_CACHE = False"
    echo "CACHE = '$web_emcache'"
  } >> "$web_emconfig.tmp"
  mv "$web_emconfig.tmp" "$web_emconfig"
fi
export EM_CONFIG="$web_emconfig"
export EM_CACHE="$web_emcache"
# emscripten's JS tools load acorn and friends from Debian's node module folder.
export NODE_PATH=/usr/share/nodejs
# Every C++ library and the game share one exception model.
export TESSARO_WEB_CFLAGS="-Os -fwasm-exceptions"
