#!/usr/bin/env bash
# Builds every library the browser build links, from Debian source packages, with emscripten,
# into a cache outside the clone ($TESSARO_WEB_CACHE, by default ~/.cache/tessaro-web). The
# prefix is keyed by versions.txt, this script and the emscripten version; when a prefix with
# the same key is complete it is reused and nothing is downloaded or built.
#
#   scripts/web/deps.sh            build (or reuse) the cache, print the prefix
#   JOBS=4 scripts/web/deps.sh     limit the parallel jobs
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=env.sh
source "$here/env.sh"

JOBS=${JOBS:-$(nproc)}
prefix="$TESSARO_WEB_PREFIX"
if [ -f "$TESSARO_WEB_DEPS/complete" ]; then
  echo "web deps: reusing $TESSARO_WEB_DEPS"
  exit 0
fi

for tool in emcc em++ emcmake emconfigure apt-get dpkg-source tclsh icupkg; do
  command -v "$tool" >/dev/null || { echo "web deps: missing $tool (scripts/web/packages.txt lists the packages)"; exit 1; }
done

work="$TESSARO_WEB_DEPS/work"
src="$TESSARO_WEB_DEPS/src"
logs="$TESSARO_WEB_DEPS/logs"
mkdir -p "$prefix/lib" "$prefix/include" "$work" "$src" "$logs"
started=$(date +%s)

# A private apt configuration with deb-src lines for the system's own mirrors: nothing under
# /etc changes and the system's package lists stay as they are.
apt_dir="$TESSARO_WEB_DEPS/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: > "$apt_dir/sources.list"
{
  grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list || true
  # deb822 files: turn each Types/URIs/Suites/Components stanza into one-line entries.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN{RS="";FS="\n"} {
      u="";s="";c="";
      for(i=1;i<=NF;i++){
        if($i ~ /^URIs:/){sub(/^URIs:[ ]*/,"",$i);u=$i}
        if($i ~ /^Suites:/){sub(/^Suites:[ ]*/,"",$i);s=$i}
        if($i ~ /^Components:/){sub(/^Components:[ ]*/,"",$i);c=$i}
      }
      if(u!="" && s!=""){n=split(s,ss," "); for(j=1;j<=n;j++) print "deb " u " " ss[j] " " c}
    }' "$f"
  done
} | grep -E 'debian(-security)?/? ' | sed -e 's/^deb \[[^]]*\] /deb /' -e 's/^deb /deb-src /' | sort -u > "$apt_dir/sources.list"
cat > "$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "/nonexistent";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Debug::NoLocking "true";
EOF
export APT_CONFIG="$apt_dir/apt.conf"
echo "web deps: source lists"
apt-get update -qq

fetch() { # fetch PACKAGE VERSION -> unpacked tree in $src/PACKAGE
  local pkg=$1 ver=$2
  [ -d "$src/$pkg" ] && return 0
  rm -rf "$work/dl-$pkg" && mkdir -p "$work/dl-$pkg"
  (cd "$work/dl-$pkg" && apt-get source -qq --download-only "$pkg=$ver" >/dev/null)
  local dsc
  dsc=$(ls "$work/dl-$pkg"/*.dsc)
  dpkg-source --no-check -x "$dsc" "$src/$pkg.tmp" >/dev/null
  mv "$src/$pkg.tmp" "$src/$pkg"
  rm -rf "$work/dl-$pkg"
}

version_of() { awk -v p="$1" '$1==p {print $2}' "$here/versions.txt"; }

step() { # step NAME FUNCTION: runs a build function with its output in logs/NAME.log
  local name=$1 fn=$2 t0
  t0=$(date +%s)
  [ -f "$TESSARO_WEB_DEPS/done-$name" ] && { echo "web deps: $name already built"; return 0; }
  echo "web deps: $name ..."
  # set -e does not reach into a subshell that is itself a condition, so take its status apart.
  local rc=0
  set +e
  (set -ex; fetch "$name" "$(version_of "$name")"; cd "$src/$name"; "$fn") >"$logs/$name.log" 2>&1
  rc=$?
  set -e
  if [ $rc -ne 0 ]; then
    echo "web deps: $name FAILED; last lines of $logs/$name.log:"
    tail -40 "$logs/$name.log"
    exit 1
  fi
  touch "$TESSARO_WEB_DEPS/done-$name"
  echo "web deps: $name done in $(( $(date +%s) - t0 )) s"
}

export CFLAGS="$TESSARO_WEB_CFLAGS" CXXFLAGS="$TESSARO_WEB_CFLAGS"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH="$PKG_CONFIG_LIBDIR"

# -Os comes from the MinSizeRel build type, not from CMAKE_C_FLAGS: the flags in CMAKE_C_FLAGS
# also reach every configure check, and each check's emcc link would then run the optimiser
# (SDL2's ~250 checks took most of its build that way).
cm() { # cm [cmake args...]: configure, build and install the current tree's CMake project
  rm -rf _web && emcmake cmake -S . -B _web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-fwasm-exceptions" -DCMAKE_CXX_FLAGS="-fwasm-exceptions" "$@"
  cmake --build _web -j "$JOBS"
  cmake --install _web
}

b_zlib() { # its CMake wants a resource file the Debian tarball drops: compile by hand
  local o=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $CFLAGS -DZ_HAVE_UNISTD_H -c "$f.c" -o "_$f.o"; o+=("_$f.o")
  done
  emar rcs "$prefix/lib/libz.a" "${o[@]}"
  cp zlib.h zconf.h "$prefix/include/"
  mkdir -p "$prefix/lib/pkgconfig"
  cat > "$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF
}
b_libpng() {
  cm -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
     -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW
}
b_libsdl2() {
  # No joystick, haptics, HID, sensor or power code (the game reads none of them). The
  # results of SDL's ~160 configure checks (each one an emcc compile and link, most of the
  # library's build time) are recorded in sdl2-checks.cmake for the emscripten version named
  # there; another version checks anew.
  local seed=()
  if head -1 "$here/sdl2-checks.cmake" | grep -qx "# emscripten $web_emver"; then
    seed=(-C "$here/sdl2-checks.cmake")
  fi
  cm "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
     -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
}
b_freetype() {
  cm -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
b_harfbuzz() { cm -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF; }
b_libsdl2_image() {
  # PNG and SVG are all the game draws; without JPG its CMake package wants no libjpeg.
  cm -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
     -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF \
     -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
}
b_libsdl2_ttf() {
  cm -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
}
b_libsdl2_mixer() {
  cm -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
     -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
     -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
}
b_sqlite3() { # the amalgamation is made on the host (tclsh), then compiled for the browser
  mkdir -p _host && (cd _host && CFLAGS= CXXFLAGS= ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  emcc $CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
    -c _host/sqlite3.c -o _host/sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" _host/sqlite3.o
  cp _host/sqlite3.h sqlite3ext.h "$prefix/include/" 2>/dev/null || cp _host/sqlite3.h "$prefix/include/"
}
b_protobuf() { # the runtime only; code is generated by the host's protoc of the same version
  cm -Dprotobuf_BUILD_TESTS=OFF -Dprotobuf_BUILD_PROTOC_BINARIES=OFF -Dprotobuf_WITH_ZLIB=OFF \
     -Dprotobuf_BUILD_SHARED_LIBS=OFF -Dprotobuf_BUILD_LIBPROTOC=OFF
}
b_icu() {
  # The browser build uses ICU's common library only (breaking, properties; dates come from
  # the browser's Intl), with its data as an archive file beside. A cross build needs a host
  # build folder, but only its two generated makefile fragments: configure and make those,
  # compile nothing on the host. The full data archive ships prebuilt in the source; the
  # system's icupkg (icu-devtools, the same version) cuts it (icu-data.sh).
  local s=$PWD/source
  mkdir -p _host _web/lib _web/bin
  (cd _host && CFLAGS= CXXFLAGS= "$s/configure" --disable-tests --disable-samples --disable-extras \
      --disable-tools --disable-icuio --disable-layoutex >/dev/null && make config/icucross.mk config/icucross.inc >/dev/null)
  (cd _web && emconfigure "$s/configure" --host=i686-pc-linux-gnu --with-cross-build="$PWD/../_host" \
      --enable-static --disable-shared --disable-tools --disable-tests --disable-samples --disable-extras \
      --disable-icuio --disable-layoutex --with-data-packaging=archive --prefix="$prefix" >/dev/null \
    && emmake make -j "$JOBS" -C stubdata >/dev/null && emmake make -j "$JOBS" -C common >/dev/null \
    && emmake make -C stubdata install >/dev/null && emmake make -C common install >/dev/null)
  mkdir -p "$prefix/share/icu-host"
  cp "$s"/data/in/icudt*l.dat "$prefix/share/icu-host/"
}
b_fmtlib() { cm -DFMT_TEST=OFF -DFMT_DOC=OFF; }
b_nlohmann_json3() { cm -DJSON_BuildTests=OFF -DJSON_Install=ON; }
b_googletest() { cm -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON; }

step zlib b_zlib
step libpng1.6 b_libpng
step libsdl2 b_libsdl2
step freetype b_freetype
step harfbuzz b_harfbuzz
step libsdl2-image b_libsdl2_image
step libsdl2-ttf b_libsdl2_ttf
step libsdl2-mixer b_libsdl2_mixer
step sqlite3 b_sqlite3
step protobuf b_protobuf
step icu b_icu
step fmtlib b_fmtlib
step nlohmann-json3 b_nlohmann_json3
step googletest b_googletest

rm -rf "$work" "$src" "$apt_dir"
echo "built $(date -u +%FT%TZ) in $(( $(date +%s) - started )) s" > "$TESSARO_WEB_DEPS/complete"
echo "web deps: complete in $(( $(date +%s) - started )) s: $prefix"
