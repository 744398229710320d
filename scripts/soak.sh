#!/bin/sh
# The soak: 1,000 autoplayed levels, mistakes 0.2, online (the offline ads SDK: interstitials, the rate-us box),
# split over parallel players that each start from a fresh store with a seed of their own; prints one summary
# line over all of them and how long it took.
# Fails when any player got stuck or failed; its stuck line, log and dump stay in build/soak/.
#   scripts/soak.sh [minimart binary]     SOAK_LEVELS (1000), SOAK_JOBS (cores), SOAK_SEED (1) change the run.
set -eu
BIN=${1:-build/release/minimart}
LEVELS=${SOAK_LEVELS:-1000}
JOBS=${SOAK_JOBS:-$(nproc)}
SEED=${SOAK_SEED:-1}
WORK=build/soak
[ -x "$BIN" ] || { echo "soak: no game binary at $BIN (make build first)" >&2; exit 2; }
[ "$JOBS" -ge 1 ] && [ "$LEVELS" -ge "$JOBS" ] || { echo "soak: SOAK_LEVELS must be at least SOAK_JOBS" >&2; exit 2; }
rm -rf "$WORK"
mkdir -p "$WORK"
start=$(date +%s)
echo "soak: $LEVELS levels, mistakes 0.2, $JOBS players, seeds $SEED.. ($WORK)"
i=0
while [ "$i" -lt "$JOBS" ]; do
  n=$((LEVELS / JOBS))
  [ "$i" -lt $((LEVELS % JOBS)) ] && n=$((n + 1))
  (
    set +e
    "$BIN" --headless --data-dir "$WORK/store$i" --seed $((SEED + i)) --autoplay \
      --autoplay-mistakes 0.2 --autoplay-levels "$n" --log "$WORK/player$i.log" >"$WORK/player$i.out" 2>"$WORK/player$i.err"
    echo $? >"$WORK/player$i.rc"
  ) &
  i=$((i + 1))
done
wait
end=$(date +%s)

status=0
i=0
while [ "$i" -lt "$JOBS" ]; do
  rc=$(cat "$WORK/player$i.rc")
  if [ "$rc" != 0 ]; then
    echo "soak: player $i (seed $((SEED + i))) ended with status $rc:" >&2
    cat "$WORK/player$i.err" >&2
    status=1
  fi
  i=$((i + 1))
done
# One line over all players, in the players' own words; the wall time is the soak's.
cat "$WORK"/player*.out | grep '^autoplay: levels' | sed 's/[(),]/ /g' | awk -v wall=$((end - start)) '
  { for (i = 1; i < NF; i++) if ($(i + 1) ~ /^[0-9]+$/) sum[$i] += $(i + 1) }
  END {
    printf "soak: levels %d, won %d, lost %d (shop clock %d, patience %d), stuck %d, mistakes %d, frames %d, wall %d s\n",
      sum["levels"], sum["won"], sum["lost"], sum["clock"], sum["patience"], sum["stuck"], sum["mistakes"], sum["frames"], wall
  }'
exit $status
