#!/usr/bin/env bash
# Benchmarks of the game in a real window under Xvfb, not part of the tests; the figures come from --stats.
#   1. per renderer (software, opengl, opengles2) and scene: frames, median, worst and first frame (ms) of a
#      direct start (--scene), and of one tour through all four scenes, title screen to a won level, played by
#      the autoplayer; the peak memory of each run
#   2. the start-up split to the first presented frame, median of 5 starts on the default renderer
#   3. per renderer and scene, the game's frame against plain SDL drawing the same: in another run of the scene,
#      frame_record (preloaded into the game) writes down the SDL calls of five steady frames from the middle on
#      and every texture they use; frame_replay, a bare SDL program with the same hints, window and renderer,
#      draws each of them MINIMART_BENCH_REPLAYS times (60), timed and paced as the game's frames are; the game's
#      median drawing plus present from its first recorded frame on (from 1 and from the recording run) over the
#      replay's, whether the replay's picture is the game's, and a line per frame with its calls and textures to
#      check the replay by (a see-through box in software is mixed in by the game's own code, which the recorder
#      doesn't see: the replay of such a frame leaves it out, and its picture differs)
#   4. a 500-sprite frame against a bare frame and against the same sprites drawn by plain SDL (draw_bench)
#   5. sizes: the stripped binary, art, sounds, fonts
#   6. idle CPU per minute per scene and renderer beside a bare SDL loop, the fill per frame, and the peak memory
#      of the tour against a bare SDL window's (bench/sdl/idle.sh)
# Then 1 to 3 again on one core (taskset -c 0), a stand-in for a slow phone (MINIMART_BENCH_ONE_CORE=0: not).
# Usage: bench/sdl/run.sh [BUILD_DIR]    (default /tmp/build-bench-sdl; configured here as a Release build)
#   MINIMART_BENCH_BIN=DIR measures the minimart, assets/ and scenes/ in DIR instead of building (before/after).
#   MINIMART_BENCH_ONLY=idle runs only 6 (with the bare loop built).
#   MINIMART_BENCH_VSYNC=1 keeps the game's vsync on OpenGL. Without it the runs are made with vsync off: Xvfb has
#   no display, its vertical blank is a timer, and a run's first presents wait up to a frame for it to come into
#   step with the game's own 60 frames a second; that wait is no frame's work.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-/tmp/build-bench-sdl}
frames=${MINIMART_BENCH_FRAMES:-240}
starts=${MINIMART_BENCH_STARTS:-5}
renderers=${MINIMART_BENCH_RENDERERS:-software opengl opengles2}
repeats=${MINIMART_BENCH_REPLAYS:-60}
step=$((frames / 10 > 0 ? frames / 10 : 1))
[ "${MINIMART_BENCH_VSYNC:-0}" = 1 ] || export SDL_RENDER_VSYNC=0
recorded=$(seq -s, $((frames / 2 > 0 ? frames / 2 : 1)) "$step" "$((frames - 1 > 0 ? frames - 1 : 1))")

mkdir -p "$build"
build=$(cd "$build" && pwd)
{ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMINIMART_TESTS=OFF -DMINIMART_BENCH=OFF &&
  cmake --build "$build" --target minimart; } >"$build/bench-build.log" 2>&1 ||
  { tail -n 40 "$build/bench-build.log" >&2; exit 1; }
sdl_libs=$(pkg-config --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer libdeflate)
# shellcheck disable=SC2046,SC2086
c++ -std=c++20 -O2 -I"$root/src" $(pkg-config --cflags sdl2) "$here/draw_bench.cpp" \
  "$build/libminimart_sdl.a" "$build/libminimart_platform.a" $sdl_libs -lsqlite3 -o "$build/draw_bench"
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -shared -fPIC $(pkg-config --cflags sdl2) "$here/frame_record.cpp" -ldl \
  -o "$build/libframe_record.so"
# shellcheck disable=SC2046
c++ -std=c++20 -O2 $(pkg-config --cflags sdl2) "$here/frame_replay.cpp" $(pkg-config --libs sdl2) \
  -o "$build/frame_replay"
# shellcheck disable=SC2046
c++ -std=c++20 -O2 $(pkg-config --cflags sdl2) "$here/bare_loop.cpp" $(pkg-config --libs sdl2) -o "$build/bare_loop"
bin=$(cd "${MINIMART_BENCH_BIN:-$build}" && pwd)
game="$bin/minimart"
table="$here/stats_table.py"

work=$(mktemp -d)
# shellcheck source=bench/sdl/common.sh
. "$here/common.sh"
# shellcheck source=bench/sdl/idle.sh
. "$here/idle.sh"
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

# replay RENDERER SCENE [taskset...]: records a few frames of the scene in another run of the game, just after
# the measured one so both see the machine alike, draws them again with plain SDL, and keeps the table row.
replay() {
  local r=$1 s=$2; shift 2
  local rec="$work/rec-$r-$s"
  mkdir -p "$rec"
  SDL_RENDER_DRIVER=$r play "$work/rec-$r-$s.json" "$@" env LD_PRELOAD="$build/libframe_record.so" \
    MINIMART_RECORD_DIR="$rec" MINIMART_RECORD_FRAMES="$recorded" -- --scene "$s" --frames "$frames"
  SDL_RENDER_DRIVER=$r "$@" "$build/frame_replay" "$rec" "$repeats" "$work/replay-$r-$s.json" |
    sed "s/^/- $r, $s, /" >>"$work/replay-notes.txt"
  "$table" replay "$r" "$work/$r-$s.json" "$work/rec-$r-$s.json" "$work/replay-$r-$s.json" >>"$work/replay-rows.md"
  rm -rf "$rec"
}

measure() {  # measure TITLE [taskset...]
  local title=$1; shift
  : >"$work/replay-rows.md"
  : >"$work/replay-notes.txt"
  echo
  echo "## $title"
  echo
  echo "| renderer | scene | frames | median ms | worst ms | first ms | first/median | peak RSS MB |"
  echo "|---|---|---|---|---|---|---|---|"
  for r in $renderers; do
    for s in mainmenu selection shopping cashregister; do
      SDL_RENDER_DRIVER=$r play "$work/$r-$s.json" "$@" -- --scene "$s" --frames "$frames"
      "$table" frames "$r" "$work/$r-$s.json"
      replay "$r" "$s" "$@"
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

  echo
  echo "Frames $recorded of each scene, drawn by the game and drawn again by plain SDL (frame_replay), drawing"
  echo "plus present, median ms: the game in its run above and in the run that recorded (without the recorded"
  echo "frames and the ones after them), which shows how much two runs differ; the ratio takes both runs' frames."
  echo "The last column is the drawing alone (the calls and a flush), without the present, of both runs and the replay."
  echo
  echo "| renderer | scene | frames | same picture | game | game, recording run | plain SDL | game / plain SDL |" \
    "drawing, game / plain SDL |"
  echo "|---|---|---|---|---|---|---|---|---|"
  cat "$work/replay-rows.md"
  echo
  cat "$work/replay-notes.txt"
}

if [ "${MINIMART_BENCH_ONLY:-}" = idle ]; then
  idle_rows
  fill_rows
  memory_rows
  exit 0
fi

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
idle_rows
fill_rows
memory_rows
