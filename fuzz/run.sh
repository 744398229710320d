#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 600) on its own corpus, both at once, and prints the exec counts.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]. A finding stops that target and leaves crash-* in BUILD_DIR/findings.
set -uo pipefail
build=$1
seconds=${2:-600}
here=$(cd "$(dirname "$0")" && pwd)
src=$(dirname "$here")
mkdir -p "$build/findings"
run() {
  local name=$1
  shift
  local corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "$corpus" "$@" >"$build/fuzz_$name.log" 2>&1
}
run scene "$src/scenes" "$src/scenes/prefabs" "$src/tests/scene_data/fixtures" &
scene=$!
run script "$here/seeds/script" &
script=$!
status=0
wait $scene || status=1
wait $script || status=1
for name in scene script; do
  runs=$(grep -ao 'stat::number_of_executed_units: [0-9]*' "$build/fuzz_$name.log" | grep -o '[0-9]*$')
  echo "fuzz_$name: ${runs:-?} runs in ${seconds} s ($build/fuzz_$name.log)"
done
if [ $status -ne 0 ]; then
  echo "a fuzz target found a fault: see $build/findings and the logs above" >&2
  exit 1
fi
echo "no findings"
