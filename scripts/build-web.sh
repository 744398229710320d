#!/usr/bin/env bash
# `make web`: the libraries once (scripts/build-web-deps.sh, into build/web-deps), then the game with
# emscripten into build/web: index.html, index.js, index.wasm and index.data, a folder any web server serves.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=$root/build/web-deps
build=$root/build/web-build
out=$root/build/web
"$root/scripts/build-web-deps.sh" "$deps"
export EM_CONFIG=$deps/emscripten.config
# Debian's emcc finds acorn and its plug-ins (for optimised links) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f "$build/build.ninja" ]; then
  # Warnings stay warnings here: emscripten's clang warns where the desktop's GCC doesn't.
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMINIMART_WERROR=OFF \
    -DMINIMART_WEB_DEPS="$deps" -DMINIMART_WEB_OUT="$out" "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch"
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}"
