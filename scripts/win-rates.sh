#!/bin/sh
# The README's table of win rates: every level of scenes/levels.json played TRIES times from its own fresh store
# (the level open, nothing else), on each checkout, at mistakes 0 and 0.2; one autoplayed level a try, seeds 1...
# Prints a Markdown table: level, then for each checkout the share won at mistakes 0, the share of those tries won
# at 3 stars, and the share won at mistakes 0.2.
#   scripts/win-rates.sh [minimart binary]     TRIES (16), JOBS (8) change the run.
set -eu
BIN=${1:-build/release/minimart}
TRIES=${TRIES:-16}
JOBS=${JOBS:-8}
WORK=build/win-rates
[ -x "$BIN" ] || { echo "win-rates: no game binary at $BIN (make build first)" >&2; exit 2; }
LEVELS=$(grep -c '"unlockAt"' scenes/levels.json)
rm -rf "$WORK"
mkdir -p "$WORK"
echo "win-rates: $LEVELS levels, $TRIES tries each, 2 checkouts, mistakes 0 and 0.2 ($WORK)" >&2

# One line per try: level checkout mistakes seed; each try writes "won" or "lost" to its own file.
for level in $(seq 1 "$LEVELS"); do
  for checkout in calculator scanner; do
    for mistakes in 0 0.2; do
      for seed in $(seq 1 "$TRIES"); do echo "$level $checkout $mistakes $seed"; done
    done
  done
done | xargs -P "$JOBS" -L 1 sh -c '
  bin=$0 work=$1 level=$2 checkout=$3 mistakes=$4 seed=$5
  name=$work/$level-$checkout-$mistakes-$seed
  "$bin" settings --data-dir "$name" set level "$level" >/dev/null
  "$bin" --headless --data-dir "$name" --seed "$seed" --checkout "$checkout" --scene shopping --level "$level" \
    --autoplay --autoplay-mistakes "$mistakes" --autoplay-levels 1 --log "$name.log" >"$name.out" 2>"$name.err" || {
    echo "win-rates: level $level $checkout mistakes $mistakes seed $seed ended with status $?" >&2; cat "$name.err" >&2; }
  # "won S" with the stars the level keeps, else "lost".
  if grep -q "won 1," "$name.out"; then
    echo "won $("$bin" settings --data-dir "$name" get "level${level}star" 2>/dev/null || echo 0)" >"$name.result"
  else echo lost >"$name.result"; fi
  rm -rf "$name"' "$BIN" "$WORK"

echo "| Level | Calculator, mistakes 0 | 3 stars | Calculator, mistakes 0.2 | Scanner, mistakes 0 | 3 stars | Scanner, mistakes 0.2 |"
echo "|---|---|---|---|---|---|---|"
# The share of a cell's tries whose result says $2, in whole percent, rounded to the nearest.
share() { echo "$(((200 * $(cat "$WORK/$1"-*.result | grep -c "$2" || true) + TRIES) / (2 * TRIES)))%"; }
for level in $(seq 1 "$LEVELS"); do
  row="| $level |"
  for checkout in calculator scanner; do
    row="$row $(share "$level-$checkout-0" won) | $(share "$level-$checkout-0" "won 3") | $(share "$level-$checkout-0.2" won) |"
  done
  echo "$row"
done
