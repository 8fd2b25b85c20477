#!/usr/bin/env bash
# Builds the libraries that start threads (platform, engine, zip) and their tests with
# ThreadSanitizer in its own build directory and runs those tests. The widget libraries are
# left out: Qt itself is not built with the sanitizer, so its queued connections would be
# reported as races that are none.
#   scripts/ci-tsan.sh [build directory]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ci-common.sh
build=${1:-build-tsan}
supp=$PWD/scripts/sanitizers

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
  -DZELVARON_TSAN=ON "${launcher_options[@]}" >/dev/null
binaries=(platform/platform_tests engine/engine_tests zip/zip_tests)
cmake --build "$build" -j2 --target "${binaries[@]##*/}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
for binary in "${binaries[@]}"; do
  echo "== $binary"
  timeout 1800 "$build/tests/$binary" --gtest_brief=1
done
