# Sourced by the windowed tests: polling with a deadline, and an X server of our own.
# The caller sets $out (its output folder) and defines fail MESSAGE; start_xvfb sets xvfb_pid and DISPLAY.

# Polls a condition, up to a deadline: the X server and the game take their own time to get there.
wait_until() {
  local limit=$1; shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    (( SECONDS < deadline )) || return 1
    sleep 0.05
  done
}

# Xvfb picks a free display itself and writes its number once it accepts clients.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 10 test -s "$out/display" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
  export DISPLAY=":$(tr -d '[:space:]' <"$out/display")"
}
