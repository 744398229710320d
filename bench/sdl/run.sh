#!/usr/bin/env bash
# Benchmarks of the SDL backend, not part of the tests:
#   1. process start to the first presented frame, in a real window under Xvfb (aim: 300 ms or less)
#   2. a 500-sprite frame on the software renderer over a bare clear-and-present frame (aim: 1.5 or less),
#      and over the same sprites drawn with plain SDL calls (what the engine adds)
#   3. the stripped binary plus its runtime assets (aim: 8 MB or less)
# Usage: bench/sdl/run.sh [BUILD_DIR]    (default /tmp/build-bench-sdl; configured here as a Release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-/tmp/build-bench-sdl}
runs=${MINIMART_BENCH_RUNS:-7}

mkdir -p "$build"
{ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMINIMART_TESTS=OFF -DMINIMART_BENCH=OFF &&
  cmake --build "$build" --target minimart; } >"$build/bench-build.log" 2>&1 ||
  { tail -n 40 "$build/bench-build.log" >&2; exit 1; }
sdl_libs=$(pkg-config --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer)
# shellcheck disable=SC2086
c++ -std=c++20 -O2 -I"$root/src" $(pkg-config --cflags sdl2) "$here/draw_bench.cpp" \
  "$build/libminimart_sdl.a" "$build/libminimart_platform.a" $sdl_libs -lsqlite3 -o "$build/draw_bench"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# ---- 1. start to first frame
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

scene_args=(--scene mainmenu)
if [ ! -f "$build/scenes/mainmenu.json" ]; then
  export MINIMART_SCENES="$root/tests/smoke/scenes"
  scene_args=(--scene smoke)
fi
times=()
for _ in $(seq "$runs"); do
  MINIMART_START_NS=$(date +%s%N) "$build/minimart" "${scene_args[@]}" --frames 2 --seed 1 \
    --data-dir "$work/data" --log "$work/log.txt" 2>"$work/stderr.txt" || { cat "$work/stderr.txt" >&2; exit 1; }
  t=$(sed -n 's/^minimart: first frame presented \([0-9.]*\) ms after start$/\1/p' "$work/stderr.txt")
  [ -n "$t" ] || { echo "no first-frame line in:" >&2; cat "$work/stderr.txt" >&2; exit 1; }
  times+=("$t")
done
startup=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "start to first frame (${scene_args[1]}, median of $runs): $startup ms   [all: ${times[*]}]"

# ---- 2. frame cost
"$build/draw_bench" "$build/assets" 300 | tee "$work/draw.txt"

# ---- 3. size
strip -o "$work/minimart" "$build/minimart"
bin=$(stat -c %s "$work/minimart")
assets=$(du -sb "$build/assets" | cut -f1)
awk -v b="$bin" -v a="$assets" 'BEGIN {
  printf "stripped binary %.2f MB + assets %.2f MB = %.2f MB\n", b / 1e6, a / 1e6, (b + a) / 1e6 }'
