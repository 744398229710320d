#!/usr/bin/env bash
# Builds the web build's libraries once, from Debian source packages, into DEPS (default build/web-deps):
#   DEPS/emscripten.config  emscripten's settings, pointing at a writable copy of Debian's read-only cache
#   DEPS/prefix             static wasm libraries built by cmake/web/deps: SDL2, SDL2_image (PNG by its
#                           built-in reader, WebP by libwebp's decoder), SDL2_ttf with FreeType, SDL2_mixer
#                           (OGG by its built-in decoder) and SQLite (its amalgamation)
#   DEPS/node_modules       playwright-core for the browser test (drives Debian's Chromium; no browser download)
# Each step leaves a stamp; a later run skips what is done. Needs scripts/setup-web.sh first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=$(mkdir -p "${1:-$root/build/web-deps}" && cd "${1:-$root/build/web-deps}" && pwd)
jobs=${JOBS:-$(nproc)}
prefix=$deps/prefix
src=$deps/src
mkdir -p "$prefix" "$src" "$deps/stamps"

done_() { [ -f "$deps/stamps/$1" ]; }
mark() { touch "$deps/stamps/$1"; }
step() { echo "web-deps: $*"; }

# ---- emscripten: Debian's cache is read-only, and the game needs library variants it lacks
if ! done_ emcache; then
  step "copying emscripten's cache"
  rm -rf "$deps/emcache"
  cp -r /usr/share/emscripten/cache "$deps/emcache"
  { sed -e "s|^FROZEN_CACHE = .*|FROZEN_CACHE = False|" /usr/share/emscripten/.emscripten
    printf "\nCACHE = '%s'\n" "$deps/emcache"; } > "$deps/emscripten.config"
  mark emcache
fi
export EM_CONFIG=$deps/emscripten.config
# A Node.js newer than Debian's rejects the flags emcmake gives node for its checks.
emulator="-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"

fetch() {  # fetch SOURCE-PACKAGE: unpacks it under src/ once, prints its folder
  local pkg=$1
  if ! done_ "src-$pkg"; then
    step "apt-get source $pkg" >&2
    (cd "$src" && rm -rf "$pkg"-[0-9]* && apt-get source -qq "$pkg" >/dev/null 2>"$src/$pkg.log") || {
      cat "$src/$pkg.log" >&2
      echo "web-deps: apt-get source $pkg failed (is the deb-src entry there? run scripts/setup-web.sh)" >&2
      exit 1
    }
    mark "src-$pkg"
  fi
  find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1
}

# The libraries' stamp names the build description it was made from (its folder's files): a changed one builds
# them again.
libs=libs-$(find "$root/cmake/web/deps" -type f | LC_ALL=C sort | xargs cat | sha1sum | cut -c1-12)
if ! done_ "$libs"; then
  sdl=$(fetch libsdl2) image=$(fetch libsdl2-image) ttf=$(fetch libsdl2-ttf) mixer=$(fetch libsdl2-mixer)
  freetype=$(fetch freetype) sqlite=$(fetch sqlite3) webp=$(fetch libwebp)
  # SQLite's amalgamation is made by its own tools (a host compiler and tclsh).
  if [ ! -f "$deps/build/sqlite/sqlite3.c" ]; then
    step "making SQLite's amalgamation"
    rm -rf "$deps/build/sqlite" && mkdir -p "$deps/build/sqlite"
    (cd "$deps/build/sqlite" && "$sqlite/configure" --disable-tcl && make -j "$jobs" sqlite3.c) \
      >"$deps/build-sqlite.log" 2>&1 ||
      { tail -20 "$deps/build-sqlite.log"; echo "web-deps: SQLite's amalgamation failed"; exit 1; }
  fi
  step "building SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, libwebp and SQLite"
  rm -rf "$deps/build/libs" "$deps/stamps"/libs*
  log=$deps/build-libs.log
  emcmake cmake -S "$root/cmake/web/deps" -B "$deps/build/libs" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" "$emulator" -DSDL2_SRC="$sdl" -DSDL2_IMAGE_SRC="$image" \
      -DSDL2_TTF_SRC="$ttf" -DSDL2_MIXER_SRC="$mixer" -DFREETYPE_SRC="$freetype" \
      -DSQLITE_SRC="$deps/build/sqlite" -DWEBP_SRC="$webp" >"$log" 2>&1 &&
    cmake --build "$deps/build/libs" -j "$jobs" >>"$log" 2>&1 &&
    cmake --install "$deps/build/libs" >>"$log" 2>&1 || {
      grep -m5 -B2 -A8 "error" "$log" || tail -40 "$log"
      echo "web-deps: the libraries failed; the whole log is $log"
      exit 1
    }
  mark "$libs"
fi

# ---- the browser test's driver, pinned by tests/web/package-lock.json
if ! done_ npm || ! cmp -s "$root/tests/web/package-lock.json" "$deps/package-lock.json"; then
  step "npm ci (playwright-core)"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$deps/"
  (cd "$deps" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
  mark npm
fi
echo "web-deps: ready in $deps"
