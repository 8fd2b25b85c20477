#!/usr/bin/env bash
# Renders the help window, the about box and the update program's main states (offscreen, no
# display needed) and writes the PNG files to a directory.
#   scripts/render-help-windows.sh [build directory] [output directory]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
output=${2:-/tmp}
cmake -S . -B "$build" -G Ninja >/dev/null
ninja -C "$build" -j2 help_render
QT_QPA_PLATFORM=offscreen "$build/tests/updater/help_render" "$output"
