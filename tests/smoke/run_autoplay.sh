#!/usr/bin/env bash
# The autoplayer in a real window (Xvfb), at normal speed on the real scenes: from the title screen of a fresh
# install to level 1 won, as the demo shows it.
#   run_autoplay.sh MINIMART OUT_DIR
set -euo pipefail
minimart=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$minimart" --autoplay --autoplay-levels 1 --size 1200x800 \
  --seed 1 --data-dir "$out/data" --log "$out/log.txt" --screenshot "20:$out/shot.png" \
  >"$out/stdout.txt" 2>"$out/stderr.txt" || status=$?
fail() { echo "smoke: $*" >&2; sed 's/^/  stderr: /' "$out/stderr.txt" >&2; sed 's/^/  log: /' "$out/log.txt" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "the autoplayed window run ended with status $status"
grep -q '^autoplay: levels 1, won 1,' "$out/stdout.txt" || fail "no won level in the summary: $(cat "$out/stdout.txt")"
grep -q 'Players Pref level value2' "$out/log.txt" || fail "level 1 was not won"
[ -s "$out/shot.png" ] || fail "no screenshot of the window"
echo "smoke: the window played level 1 by itself: $(cat "$out/stdout.txt")"
