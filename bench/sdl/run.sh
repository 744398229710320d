#!/usr/bin/env bash
# Benchmarks of the game in a real window under Xvfb, not part of the tests; the figures come from --stats.
#   1. per renderer (software, opengl, opengles2) and scene: frames, median, worst and first frame (ms) of a
#      direct start (--scene), and of one tour through all four scenes, title screen to a won level, played by
#      the autoplayer; the peak memory of each run
#   2. the start-up split to the first presented frame, median of 5 starts on the default renderer
#   3. a 500-sprite frame against a bare frame and against the same sprites drawn by plain SDL (draw_bench)
#   4. sizes: the stripped binary, art, sounds, fonts
# Then 1 and 2 again on one core (taskset -c 0), a stand-in for a slow phone (MINIMART_BENCH_ONE_CORE=0: not).
# Usage: bench/sdl/run.sh [BUILD_DIR]    (default /tmp/build-bench-sdl; configured here as a Release build)
#   MINIMART_BENCH_BIN=DIR measures the minimart, assets/ and scenes/ in DIR instead of building (before/after).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-/tmp/build-bench-sdl}
frames=${MINIMART_BENCH_FRAMES:-240}
starts=${MINIMART_BENCH_STARTS:-5}
renderers=${MINIMART_BENCH_RENDERERS:-software opengl opengles2}

mkdir -p "$build"
build=$(cd "$build" && pwd)
{ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMINIMART_TESTS=OFF -DMINIMART_BENCH=OFF &&
  cmake --build "$build" --target minimart; } >"$build/bench-build.log" 2>&1 ||
  { tail -n 40 "$build/bench-build.log" >&2; exit 1; }
sdl_libs=$(pkg-config --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer libdeflate)
# shellcheck disable=SC2086
c++ -std=c++20 -O2 -I"$root/src" $(pkg-config --cflags sdl2) "$here/draw_bench.cpp" \
  "$build/libminimart_sdl.a" "$build/libminimart_platform.a" $sdl_libs -lsqlite3 -o "$build/draw_bench"
bin=$(cd "${MINIMART_BENCH_BIN:-$build}" && pwd)
game="$bin/minimart"
table="$here/stats_table.py"

work=$(mktemp -d)
# shellcheck source=bench/sdl/common.sh
. "$here/common.sh"
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"
export MINIMART_SCENES="$bin/scenes" MINIMART_ASSETS="$bin/assets"
cd "$work"

n=0
# play OUT_JSON [taskset...] -- minimart args: one run in the window on a fresh store; fails the benchmark when
# the game does.
play() {
  local out=$1; shift
  local pre=()
  while [ "$1" != "--" ]; do pre+=("$1"); shift; done
  shift
  n=$((n + 1))
  MINIMART_START_NS=$(date +%s%N) "${pre[@]}" "$game" --seed 1 --data-dir "$work/data$n" --log "$work/log$n.txt" \
    --stats "$out" "$@" 2>"$work/err$n.txt" || { echo "run failed: $*" >&2; cat "$work/err$n.txt" >&2; exit 1; }
}

measure() {  # measure TITLE [taskset...]
  local title=$1; shift
  echo
  echo "## $title"
  echo
  echo "| renderer | scene | frames | median ms | worst ms | first ms | first/median | peak RSS MB |"
  echo "|---|---|---|---|---|---|---|---|"
  for r in $renderers; do
    for s in mainmenu selection shopping cashregister; do
      SDL_RENDER_DRIVER=$r play "$work/$r-$s.json" "$@" -- --scene "$s" --frames "$frames"
      "$table" frames "$r" "$work/$r-$s.json"
    done
    SDL_RENDER_DRIVER=$r play "$work/$r-tour.json" "$@" -- "${tour_args[@]}"
    "$table" frames "$r, tour" "$work/$r-tour.json"
  done
  echo
  echo "Start-up, ms (median of $starts, main menu, default renderer):"
  echo
  echo "| store | window | audio | first scene | first frame | all first frames |"
  echo "|---|---|---|---|---|---|"
  local files=()
  for i in $(seq "$starts"); do
    play "$work/start$i.json" "$@" -- --scene mainmenu --frames 2
    files+=("$work/start$i.json")
  done
  "$table" startup "${files[@]}"
}

measure "All cores" env
[ "${MINIMART_BENCH_ONE_CORE:-1}" = 0 ] || measure "One core (taskset -c 0)" taskset -c 0

echo
echo "## Drawing 500 sprites (software, offscreen)"
echo
"$build/draw_bench" "$bin/assets" 300

echo
echo "## Sizes"
echo
strip -o "$work/minimart" "$game"
size_of() { du -sb "$1" | cut -f1; }
awk -v b="$(stat -c %s "$work/minimart")" -v art="$(size_of "$bin/assets/art")" \
    -v snd="$(size_of "$bin/assets/sounds")" -v fnt="$(size_of "$bin/assets/fonts")" \
    -v all="$(size_of "$bin/assets")" 'BEGIN {
  printf "stripped binary %.2f MB, art %.2f MB, sounds %.2f MB, fonts %.2f MB: in all %.2f MB\n",
         b / 1e6, art / 1e6, snd / 1e6, fnt / 1e6, (b + all) / 1e6 }'
