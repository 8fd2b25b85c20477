#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang 16 in build-fuzz/ and runs each of them
# for the given number of seconds (default 60), one after the other. New inputs go to a
# working corpus in build-fuzz/corpus/<target>/ that starts from tests/fuzz/corpus/<target>/;
# a crashing input is kept as build-fuzz/crash/<target>/crash-*, to be fixed and then added
# to tests/fuzz/regressions/<target>/. Each target's output is in build-fuzz/logs/<target>.log.
# Usage: scripts/fuzz.sh [seconds per target] [target ...]
#        scripts/fuzz.sh --replay   (builds and runs every target once over its seed corpus and
#                                    regression inputs, without mutating them)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=build-fuzz
source scripts/ccache-options.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
  -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_C_COMPILER=clang-16 -DZELVARON_FUZZ=ON -DZELVARON_TESTS=OFF \
  "${launcher_options[@]}" >/dev/null
cmake --build "$build" -j2 --target zelvaron_fuzzers
if [ "$seconds" = --replay ]; then
  exec ctest --test-dir "$build" -R '^fuzz_replay_' --output-on-failure -j2
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(cd tests/fuzz/corpus && ls))
fi
export LC_ALL=C.UTF-8
mkdir -p "$build/logs"
status=0
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  crashes="$build/crash/$target"
  mkdir -p "$work" "$crashes"
  inputs=("$work" "tests/fuzz/corpus/$target")
  [ -d "tests/fuzz/regressions/$target" ] && inputs+=("tests/fuzz/regressions/$target")
  if "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" "${inputs[@]}" \
       >"$build/logs/$target.log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  stats=$(grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$build/logs/$target.log" | tr '\n' ' ')
  echo "$target: $result after ${seconds}s; $stats"
done
exit $status
