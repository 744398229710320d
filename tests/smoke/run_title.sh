#!/usr/bin/env bash
# The title screen in a real X window (Xvfb): two screenshots 0.25 s apart differ where the effects move (the
# clouds, the spinning sign, the pulsing play button) and not on the still road; then a finger (xdotool) drags
# the apple across the pavement and turns the round sign, and a later screenshot shows the apple where it
# was let go.
#   run_title.sh MINIMART PNG_CHECK OUT_DIR
set -euo pipefail
minimart=$1 check=$2 out=$3
rm -rf "$out"
mkdir -p "$out"

xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

fail() { echo "title: $*" >&2; [ -f "$out/stderr.txt" ] && sed 's/^/  stderr: /' "$out/stderr.txt" >&2; exit 1; }

# A screenshot is there once it reads whole (the game may still be writing it when it first shows up).
readable() { "$check" "$1" 1 >/dev/null 2>&1; }

. "$(dirname "$0")/xvfb.sh"
start_xvfb

# A returning player: past the first-run notice, so the finger reaches the toys.
"$minimart" settings --data-dir "$out/data" set PRIVACY 1 >/dev/null
"$minimart" --size 1200x800 --seed 1 --data-dir "$out/data" --log "$out/log.txt" \
  --screenshot "4:$out/a.png" --screenshot "4.25:$out/b.png" --screenshot "12:$out/after.png" \
  2>"$out/stderr.txt" &
game_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Minimart$' | head -n1) ||
  fail "no Minimart window appeared"
wait_until 20 readable "$out/b.png" || fail "the two title screenshots were not written"

# Boxes from the top left of the 1200x800 screen (world x, y on the title: px = 600 + 100x, 400 - 100y).
#   clouds band   the top of the sky, right of the sun and below the ad banner
#   spin sign     over the blue shop, at (-4.4, 1.35)
#   play button   at (0, -1.88), pulsing
#   = road        left of the nuts and under the play button: nothing moves there
"$check" --changed "$out/a.png" "$out/b.png" 40 \
  240,70,320,110 110,210,100,110 520,520,160,140 =380,700,180,90 >"$out/changed.txt" ||
  { cat "$out/changed.txt" >&2; fail "the screenshots 0.25 s apart do not differ as the effects move"; }

# Drag the apple (at px 130, 650) to the road at px 210, 730, a few pixels at a time as a finger goes.
xdotool mousemove --window "$window" 130 650 mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove --window "$window" $((130 + 8 * i)) $((650 + 8 * i))
  sleep 0.03
done
xdotool mouseup 1
# Turn the round sign (centre px 1075, 575) from its right edge up a quarter turn.
xdotool mousemove --window "$window" 1115 575 mousedown 1
for i in $(seq 1 8); do
  xdotool mousemove --window "$window" $((1075 + 40 - 5 * i)) $((575 - 5 * i))
  sleep 0.03
done
xdotool mouseup 1
wait_until 10 grep -q '^123$' "$out/log.txt" || fail "the round sign did not feel the finger"
wait_until 20 readable "$out/after.png" || fail "the screenshot after the drag was not written"
"$check" "$out/after.png" 8 "210,730,#e8323c" || fail "the apple is not where the finger let it go"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "minimart exited with $status on quit"
echo "title: the effects move, and the toys follow the finger"
