#!/usr/bin/env bash
# `make lint`: clang-tidy (checks in .clang-tidy) over every source the release build compiles.
#   scripts/lint.sh BUILD_DIR [FILE_REGEX]
set -euo pipefail
build=${1:?usage: lint.sh BUILD_DIR [FILE_REGEX]}
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json (make build first)" >&2; exit 2; }
# The build's compiler is GCC: clang-tidy is told to pass over warning options it doesn't know.
run-clang-tidy -p "$build" -j "${JOBS:-8}" -quiet \
  -extra-arg=-Wno-unknown-warning-option "${2:-^$root/(src|tests|bench)/}" >"$build/lint.log" 2>&1 && status=0 || status=$?
sed 's/\x1b\[[0-9;]*m//g' "$build/lint.log" | grep -E '(warning|error):' | sort -u || true
if [ "$status" -ne 0 ]; then echo "lint: failed (the whole output is in $build/lint.log)" >&2; exit 1; fi
echo "lint: clean"
