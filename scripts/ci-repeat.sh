#!/usr/bin/env bash
# Runs the thread-heavy tests many times over, with a second busy process on the machine so
# that the threads are scheduled in ever different orders; any failure fails the stage.
#   scripts/ci-repeat.sh [build directory] [repetitions]
# The build directory must hold a build of the tests (scripts/test.sh makes one in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ci-common.sh
build=${1:-build}
repeat=${2:-40}

# Test binary and the GoogleTest filter of its tests whose threads meet each other.
suites=(
  "platform/platform_tests:WorkAhead.*:DirectoryReadAheadTest.*:FaultInjectionTest.*"
  "platform/bus/platform_bus_tests:LogindTest.*:Kinds/LogindShutdown.*"
  "engine/engine_tests:RunController.*:RunContext.*:WalkTest.TwoJobsOnThreeThreads*:RetryRunTest.ThreeThreads*:CZusammenfassung.WorkersEndingTogether*:CPruefdateiTest.Concurrent*:WalkTest.ChecksumsComputedAhead*:ChecksumAheadTest.*:DirectoryEnumeration.*:RecordFileAppendTest.*"
  "zip/zip_tests:ParallelDeflate.*"
  "mainwindow/mainwindow_tests:HandOverTest.NameBytes*:HandOverTest.ASecondStart*:HandOverBetweenPrograms.*"
)

busy() { while :; do :; done; }
busy &
busy_pid=$!
trap 'kill "$busy_pid" 2>/dev/null || true; echo "== ci-repeat: $((SECONDS - stage_started)) s"' EXIT

for suite in "${suites[@]}"; do
  binary=${suite%%:*}
  filter=${suite#*:}
  echo "== $binary x$repeat: $filter"
  timeout 1200 "$build/tests/$binary" --gtest_filter="$filter" --gtest_repeat="$repeat" \
    --gtest_brief=1 --gtest_fail_fast
done
