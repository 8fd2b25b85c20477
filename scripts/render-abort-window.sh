#!/usr/bin/env bash
# Renders the window that aborts a pending shutdown (offscreen, no display needed) and writes
# the PNG files to a directory.
#   scripts/render-abort-window.sh [build directory] [output directory]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
output=${2:-/tmp}
cmake -S . -B "$build" -G Ninja >/dev/null
ninja -C "$build" -j2 unattended_render
QT_QPA_PLATFORM=offscreen "$build/tests/unattended/unattended_render" "$output"
