#!/usr/bin/env bash
# The Android build's libraries, from the same Debian source packages as the web build's, built by the NDK for
# each ABI into DEPS/<ABI>/prefix (default build/android-deps): SDL2 (by its own CMake project), SDL2_image,
# SDL2_ttf with FreeType, SDL2_mixer, SQLite and libdeflate, all static, linked into the game's libmain.so.
#   ANDROID_NDK_HOME=/path/to/ndk/26.1.10909125 scripts/build-android-deps.sh [DEPS] [ABI ...]
# Needs the deb-src entry of scripts/setup-web.sh (apt-get source) and Debian's cmake and ninja.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=$(mkdir -p "${1:-$root/build/android-deps}" && cd "${1:-$root/build/android-deps}" && pwd)
shift || true
abis=("$@")
[ ${#abis[@]} -gt 0 ] || abis=(arm64-v8a armeabi-v7a)
ndk=${ANDROID_NDK_HOME:-${ANDROID_NDK_ROOT:-}}
[ -f "$ndk/build/cmake/android.toolchain.cmake" ] ||
  { echo "android-deps: set ANDROID_NDK_HOME to the NDK (26.1.10909125; docs/android.md)" >&2; exit 1; }
jobs=${JOBS:-$(nproc)}
src=$deps/src
mkdir -p "$src"

fetch() {  # fetch SOURCE-PACKAGE: unpacks it under src/ once, prints its folder
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>"$src/$pkg.log") ||
      { cat "$src/$pkg.log" >&2; echo "android-deps: apt-get source $pkg failed" >&2; exit 1; }
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  fi
  echo "$dir"
}
sdl=$(fetch libsdl2) image=$(fetch libsdl2-image) ttf=$(fetch libsdl2-ttf) mixer=$(fetch libsdl2-mixer)
freetype=$(fetch freetype) sqlite=$(fetch sqlite3) deflate=$(fetch libdeflate)
if [ ! -f "$deps/sqlite/sqlite3.c" ]; then
  mkdir -p "$deps/sqlite"
  (cd "$deps/sqlite" && "$sqlite/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
fi

for abi in "${abis[@]}"; do
  echo "android-deps: $abi"
  cmake -S "$root/cmake/web/deps" -B "$deps/$abi/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ndk/build/cmake/android.toolchain.cmake" -DANDROID_ABI="$abi" \
    -DANDROID_PLATFORM=android-21 -DANDROID_STL=c++_static -DCMAKE_INSTALL_PREFIX="$deps/$abi/prefix" \
    -DSDL2_SRC="$sdl" -DSDL2_IMAGE_SRC="$image" -DSDL2_TTF_SRC="$ttf" -DSDL2_MIXER_SRC="$mixer" \
    -DFREETYPE_SRC="$freetype" -DSQLITE_SRC="$deps/sqlite" -DLIBDEFLATE_SRC="$deflate" >"$deps/$abi.log"
  cmake --build "$deps/$abi/build" -j "$jobs" >>"$deps/$abi.log"
  cmake --install "$deps/$abi/build" >>"$deps/$abi.log"
done
echo "android-deps: ready in $deps"
