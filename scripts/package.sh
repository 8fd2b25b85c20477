#!/usr/bin/env bash
# Builds the Debian package zelvaron_<version>_amd64.deb in the build folder (default build/,
# configured like the test command when it is new) and prints its path.
#   scripts/package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/setup.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
  source scripts/ccache-options.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVARON_WERROR=ON "${launcher_options[@]}"
fi
# The package takes its files from what "cmake --install" writes, so the whole build must be current.
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls -t "$build"/zelvaron_*_amd64.deb | head -n 1)
echo "$package"
