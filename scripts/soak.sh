#!/bin/sh
# The soak: 1,000 autoplayed levels, mistakes 0.2, online (the offline ads SDK: interstitials, the rate-us box).
# The levels are split over runs that cover every level on both checkouts: run r starts from a fresh store with
# level 1 + r mod N open (N levels in scenes/levels.json) and plays on from there as a child would, the first N runs
# on both checkouts in turn (picked on the level selection, the first level at the calculator), the next N at the
# scanner; each run has a seed of its own. Prints one summary line over all of them and how long it took.
# Fails when any run got stuck or failed; its stuck line, log and dump stay in build/soak/.
#   scripts/soak.sh [minimart binary]     SOAK_LEVELS (1000), SOAK_JOBS (cores), SOAK_SEED (1) change the run.
set -eu
BIN=${1:-build/release/minimart}
LEVELS=${SOAK_LEVELS:-1000}
JOBS=${SOAK_JOBS:-$(nproc)}
SEED=${SOAK_SEED:-1}
WORK=build/soak
[ -x "$BIN" ] || { echo "soak: no game binary at $BIN (make build first)" >&2; exit 2; }
TABLE=$(grep -c '"unlockAt"' scenes/levels.json)
RUNS=$((2 * TABLE))
[ "$JOBS" -ge 1 ] && [ "$LEVELS" -ge "$RUNS" ] || {
  echo "soak: SOAK_LEVELS must be at least $RUNS (each of the $TABLE levels on both checkouts), SOAK_JOBS at least 1" >&2
  exit 2
}
rm -rf "$WORK"
mkdir -p "$WORK"
start=$(date +%s)
echo "soak: $LEVELS levels, mistakes 0.2, $RUNS runs from levels 1-$TABLE on both checkouts, $JOBS at once, seeds $SEED.. ($WORK)"
# One line per run: run, first level, checkout, levels to play, seed.
r=0
while [ "$r" -lt "$RUNS" ]; do
  n=$((LEVELS / RUNS))
  [ "$r" -lt $((LEVELS % RUNS)) ] && n=$((n + 1))
  checkout=both
  [ "$r" -ge "$TABLE" ] && checkout=scanner
  echo "$r $((1 + r % TABLE)) $checkout $n $((SEED + r))"
  r=$((r + 1))
done | xargs -P "$JOBS" -L 1 sh -c '
  bin=$0 work=$1 r=$2 level=$3 checkout=$4 n=$5 seed=$6
  "$bin" settings --data-dir "$work/store$r" set level "$level" >/dev/null 2>&1
  [ "$checkout" = both ] && set -- || set -- --checkout "$checkout"
  "$bin" --headless --data-dir "$work/store$r" --seed "$seed" "$@" --autoplay \
    --autoplay-mistakes 0.2 --autoplay-levels "$n" --log "$work/run$r.log" >"$work/run$r.out" 2>"$work/run$r.err"
  echo $? >"$work/run$r.rc"' "$BIN" "$WORK"
end=$(date +%s)

status=0
r=0
while [ "$r" -lt "$RUNS" ]; do
  rc=$(cat "$WORK/run$r.rc")
  if [ "$rc" != 0 ]; then
    echo "soak: run $r (seed $((SEED + r))) ended with status $rc:" >&2
    grep -v "not found; started a fresh one" "$WORK/run$r.err" >&2 || true
    status=1
  fi
  r=$((r + 1))
done
# One line over all runs, in the runs' own words; the wall time is the soak's.
cat "$WORK"/run*.out | grep '^autoplay: levels' | sed 's/[(),]/ /g' | awk -v wall=$((end - start)) '
  { for (i = 1; i < NF; i++) if ($(i + 1) ~ /^[0-9]+$/) sum[$i] += $(i + 1) }
  END {
    printf "soak: levels %d, won %d, lost %d (shop clock %d, patience %d), stuck %d, mistakes %d, frames %d, wall %d s\n",
      sum["levels"], sum["won"], sum["lost"], sum["clock"], sum["patience"], sum["stuck"], sum["mistakes"], sum["frames"], wall
  }'
exit $status
