#!/usr/bin/env bash
# The fuzzing stage of CI: every fuzz target replays its seed corpus and every input that
# ever made it fail, then runs for a short time of its own (20 s each by default).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/fuzz.sh --replay
scripts/fuzz.sh "${ZELVARON_CI_FUZZ_SECONDS:-20}"
echo "fuzz stage: $(( $(date +%s) - start )) s"
