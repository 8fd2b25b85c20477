#!/usr/bin/env bash
# Renders the three windows of the Tools menu (offscreen, no display needed) and writes the PNG
# files to a directory.
#   scripts/render-tool-windows.sh [build directory] [output directory]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
output=${2:-/tmp}
cmake -S . -B "$build" -G Ninja >/dev/null
ninja -C "$build" -j2 tools_render
QT_QPA_PLATFORM=offscreen "$build/tests/tools/tools_render" "$output"
