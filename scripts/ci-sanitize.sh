#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in its own build
# directory and runs the whole suite there. Optimised lightly and without debug information:
# the reports still name every function, and the build takes half the time.
#   scripts/ci-sanitize.sh [build directory]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ci-common.sh
build=${1:-build-asan}
supp=$PWD/scripts/sanitizers

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
  -DZELVARON_SANITIZE=ON "${launcher_options[@]}" >/dev/null
cmake --build "$build" -j2
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
