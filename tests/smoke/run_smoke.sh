#!/usr/bin/env bash
# Windowed smoke test: the real binary in a real X window (Xvfb), its button clicked through X (xdotool),
# then the click's log line and the screenshot checked.
#   run_smoke.sh MINIMART PNG_CHECK SCENES_DIR OUT_DIR
set -euo pipefail
minimart=$1 check=$2 scenes=$3 out=$4
rm -rf "$out"
mkdir -p "$out"

xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

fail() { echo "smoke: $*" >&2; [ -f "$out/log.txt" ] && sed 's/^/  log: /' "$out/log.txt" >&2; exit 1; }

. "$(dirname "$0")/xvfb.sh"
start_xvfb

MINIMART_SCENES="$scenes" "$minimart" --scene smoke --size 1200x800 --seed 1 --data-dir "$out/data" \
  --log "$out/log.txt" --screenshot "0.5:$out/shot.png" 2>"$out/stderr.txt" &
game_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Minimart$' | head -n1) ||
  fail "no Minimart window appeared: $(cat "$out/stderr.txt")"
wait_until 10 test -s "$out/shot.png" || fail "no screenshot was written: $(cat "$out/stderr.txt")"
# The task bar's picture: the game's icon, set on the window itself (128 px from the assets).
# Read whole first: head closing the pipe early would fail it (pipefail) whenever xprop is still writing.
icon=$(xprop -id "$window" _NET_WM_ICON)
grep -q 'Icon (128 x 128)' <<<"$icon" || fail "the window has no icon: ${icon:0:200}"

# The button is 300x120 centred at (300, 200) from the window's top left: off centre, so that a flipped
# axis would miss it.
xdotool mousemove --window "$window" 300 200 click 1
wait_until 10 grep -q 'Not has sufficient amount to buy the product' "$out/log.txt" || fail "the click did not reach the button"

# SDL turns SIGTERM into a quit event: the game must leave cleanly.
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "minimart exited with $status on quit: $(cat "$out/stderr.txt")"

# Sky at the top left, the button's yellow left of its label, the red timer at the top right.
"$check" "$out/shot.png" 8 "20,20,#3a7bd5" "170,200,#f9ca24" "1110,80,#e74c3c"
echo "smoke: window, click and screenshot all fine"
