# Shared by bench/sdl/run.sh and scripts/art-sizes.sh (sourced): a display and the tour script.

# start_xvfb WORK: a 1920x1080 Xvfb for this shell, killed by stop_xvfb; sets DISPLAY.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$1/display" ] && break; sleep 0.05; done
  [ -s "$1/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$1/display")"
}
stop_xvfb() { [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true; }

# make_tour MINIMART SCENES ROOT WORK: writes WORK/tour.txt, an input script for a first start with seed 1 at
# 1200x800: the notice and the grown-up check, Play, level 1, its interstitial, then the shop floor and the checkout as the end-to-end
# test plays them (it works out the list and the prices), to the won level.
make_tour() {
  MINIMART="$1" E2E_SCENES="$2" E2E_FIXTURES="$3/tests/e2e/scenes" E2E_WORK="$4/level" \
    python3 -B "$3/tests/e2e/test_cashregister.py" >"$4/level.out" 2>&1 || { cat "$4/level.out" >&2; return 1; }
  { printf 'wait 1\ntap Canvas/start_Privacy/Panel/OK\nhold Canvas/GrownUpCheck/Box/Hold 3.1\nwait 1.5\ntap Play\nwait 1\ntap Level1\nwait 6.1\n'
    printf 'tap AdsOverlay/Interstitial/Card/Close\nwait 1\n'
    cat "$4/level/test_level_one_won/play.txt"
    printf 'expect-log Players Pref level value2\n'; } >"$4/tour.txt"
}
