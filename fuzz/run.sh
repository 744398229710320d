#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 600) on its own corpus, at most JOBS (default 4) at once, and prints
# the runs and findings of each. Usage: fuzz/run.sh BUILD_DIR [SECONDS] [JOBS]; FUZZ_TARGETS="script png" runs
# only those.
# A finding stops that target and leaves crash-* (or leak-, timeout-, oom-) in BUILD_DIR/findings.
set -uo pipefail
build=$1
seconds=${2:-600}
jobs=${3:-4}
here=$(cd "$(dirname "$0")" && pwd)
src=$(dirname "$here")
mkdir -p "$build/findings" "$build/seeds"
python3 "$here/make_seeds.py" "$build/seeds/settings" "$build/seeds/png"

# Each target and the folders its corpus starts from.
declare -A seeds=(
  [scene]="$src/scenes $src/scenes/prefabs $src/tests/scene_data/fixtures $src/tests/e2e/scenes"
  [images]="$src/scenes $src/scenes/prefabs $src/tests/scene_data/fixtures"
  [levels]="$src/scenes/levels.json"
  [script]="$here/seeds/script"
  [settings]="$build/seeds/settings"
  [png]="$build/seeds/png"
)
read -ra targets <<<"${FUZZ_TARGETS:-scene images levels script settings png}"

run() {
  local name=$1 corpus="$build/corpus/$1" inputs=()
  mkdir -p "$corpus"
  for s in ${seeds[$name]}; do
    if [ -f "$s" ]; then cp "$s" "$corpus/"; else inputs+=("$s"); fi
  done
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "$corpus" "${inputs[@]}" \
    >"$build/fuzz_$name.log" 2>&1
}

status=0
running=0
for name in "${targets[@]}"; do
  run "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

for name in "${targets[@]}"; do
  runs=$(grep -ao 'stat::number_of_executed_units: [0-9]*' "$build/fuzz_$name.log" | grep -o '[0-9]*$')
  took=$(grep -ao 'Done [0-9]* runs in [0-9]* second' "$build/fuzz_$name.log" | grep -o '[0-9]* second' | grep -o '[0-9]*')
  found=$(find "$build/findings" -name "$name-*" | wc -l)
  echo "fuzz_$name: ${runs:-?} runs in ${took:-less than $seconds} s, $found findings ($build/fuzz_$name.log)"
done
if [ $status -ne 0 ]; then
  echo "a fuzz target found a fault: see $build/findings and the logs above" >&2
  exit 1
fi
echo "no findings"
