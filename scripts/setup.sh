#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Zelvaron needs.
# Quick when everything is present: apt is only called for missing packages.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6dbus6
  zlib1g-dev libacl1-dev libgtest-dev
  attr zip unzip p7zip-full python3 rsync time dbus-daemon sound-theme-freedesktop
  clang-16 libclang-rt-16-dev libdeflate-dev qt6-translations-l10n lintian
  systemd librsvg2-bin file bash-completion qt6-qpa-plugins
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
