#!/usr/bin/env bash
# Builds the libraries that start threads (platform, engine, zip) and their tests with
# ThreadSanitizer in its own build directory and runs those tests, each in a process of its
# own. The widget libraries are left out: Qt itself is not built with the sanitizer.
#   scripts/ci-tsan.sh [build directory]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ci-common.sh
build=${1:-build-tsan}
supp=$PWD/scripts/sanitizers

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
  -DZELVARON_TSAN=ON "${launcher_options[@]}" >/dev/null
cmake --build "$build" -j2 --target platform_tests engine_tests zip_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
