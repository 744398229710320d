# Shared by bench/sdl/run.sh and scripts/art-sizes.sh (sourced): a display and the tour script.

# start_xvfb WORK: a 1920x1080 Xvfb for this shell, killed by stop_xvfb; sets DISPLAY. It doesn't reset when its
# last client leaves, as a desktop's display never does: otherwise the next start waits for that reset.
start_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$1/display" ] && break; sleep 0.05; done
  [ -s "$1/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$1/display")"
}
stop_xvfb() { [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true; }

# The tour: a first start at 1200x800 with seed 1 through all four scenes to a won level, played by the
# autoplayer at the calculator checkout (the notice, the grown-up check, play, level 1, its interstitial, the shop
# floor and the checkout), at a fixed frame time so every run plays the same.
tour_args=(--autoplay --autoplay-levels 1 --checkout calculator --dt 0.0166667)
