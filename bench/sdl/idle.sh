# Sourced by bench/sdl/run.sh: what the game costs while a child looks and doesn't touch.
#   idle_rows: per renderer, CPU seconds per minute of a bare SDL loop (bare_loop: a cleared frame presented 60
#   times a second; and a frame kept in a texture copied whole to the screen and presented 30 times a second, the
#   least a frame the game shows left alone costs on a GPU) and of the game left alone on each scene, a returning
#   child's store (no first-start notice);
#   read from /proc/PID/stat over MINIMART_BENCH_IDLE_SECONDS (30) after a settling time of 4 s.
# Needs: $game, $build (with bare_loop), $work, play-like environment (DISPLAY, MINIMART_SCENES, MINIMART_ASSETS).

idle_seconds=${MINIMART_BENCH_IDLE_SECONDS:-30}
idle_scenes=${MINIMART_BENCH_IDLE_SCENES:-mainmenu selection shopping cashregister}

# cpu_of PID: user plus system CPU seconds so far.
cpu_of() {
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.3f\n", ($12 + $13) / tick }' "/proc/$1/stat"
}

# idle_cpu COMMAND...: CPU seconds per minute of COMMAND, started in the background and ended after the count.
idle_cpu() {
  "$@" >"$work/idle-out.txt" 2>"$work/idle-err.txt" &
  local pid=$!
  sleep 4
  kill -0 "$pid" 2>/dev/null || { echo "idle run ended early: $*" >&2; cat "$work/idle-err.txt" >&2; exit 1; }
  local a b
  a=$(cpu_of "$pid")
  sleep "$idle_seconds"
  b=$(cpu_of "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v s="$idle_seconds" 'BEGIN { printf "%.2f", (b - a) * 60 / s }'
}

idle_rows() {
  echo
  echo "## Idle CPU, seconds per minute (${idle_seconds} s left alone after 4 s, 1200x800)"
  echo
  echo "| renderer | bare SDL loop, 60 Hz | bare, kept frame copied, 30 Hz | $(echo "$idle_scenes" | sed 's/ / | /g') |"
  echo "|---|---|---|$(for _ in $idle_scenes; do printf -- '---|'; done)"
  local r s row
  for r in ${MINIMART_BENCH_IDLE_RENDERERS:-software opengl}; do
    row="| $r | $(SDL_RENDER_DRIVER=$r idle_cpu "$build/bare_loop" 100000) |"
    row="$row $(SDL_RENDER_DRIVER=$r idle_cpu "$build/bare_loop" 100000 kept) |"
    for s in $idle_scenes; do
      local data="$work/idle-data-$r-$s"
      "$game" settings --data-dir "$data" set PRIVACY 1 >/dev/null
      row="$row $(SDL_RENDER_DRIVER=$r idle_cpu "$game" --seed 1 --data-dir "$data" --log "$work/idle-log.txt" \
        --scene "$s") |"
    done
    echo "$row"
  done
}

# fill_rows: per scene on the software renderer, the median over MINIMART_BENCH_FRAMES of the screens of pixels
# drawn in a presented frame (the game's own count in --stats), of the frame time and how many frames were presented.
fill_rows() {
  echo
  echo "## Fill per presented frame (software, 1200x800, ${frames} frames, a returning child's store)"
  echo
  echo "| scene | frames presented | median fill, screens | median frame ms |"
  echo "|---|---|---|---|"
  local s
  for s in mainmenu selection shopping cashregister; do
    local data="$work/fill-data-$s"
    "$game" settings --data-dir "$data" set PRIVACY 1 >/dev/null
    SDL_RENDER_DRIVER=software "$game" --seed 1 --data-dir "$data" --log "$work/fill-log.txt" \
      --stats "$work/fill-$s.json" --scene "$s" --frames "$frames" 2>"$work/fill-err.txt" ||
      { cat "$work/fill-err.txt" >&2; exit 1; }
    "$table" fill "$s" "$work/fill-$s.json"
  done
}

# memory_rows: per renderer, the peak resident memory of the tour and of a bare SDL window with its renderer
# (bare_loop for 3 s): the difference is the game's own share.
memory_rows() {
  echo
  echo "## Peak memory of the tour against a bare SDL window, MB"
  echo
  echo "| renderer | tour | bare SDL window | the game's share |"
  echo "|---|---|---|---|"
  local r
  for r in ${MINIMART_BENCH_IDLE_RENDERERS:-software opengl}; do
    local bare tour
    bare=$(SDL_RENDER_DRIVER=$r "$build/bare_loop" 3 | awk '/^peak_rss_mb/ { print $2 }')
    SDL_RENDER_DRIVER=$r "$game" --seed 1 --data-dir "$work/mem-data-$r" --log "$work/mem-log.txt" \
      --stats "$work/mem-$r.json" "${tour_args[@]}" >/dev/null 2>"$work/mem-err.txt" ||
      { cat "$work/mem-err.txt" >&2; exit 1; }
    tour=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["peak_rss_kb"] / 1024)' "$work/mem-$r.json")
    awk -v r="$r" -v t="$tour" -v b="$bare" 'BEGIN { printf "| %s | %.0f | %.0f | %.0f |\n", r, t, b, t - b }'
  done
}
