#!/usr/bin/env bash
# Builds the Debian package from an existing build folder, unpacks it into a scratch root
# and checks it there: the installed zelvaron-cli runs and reports the package's version, the
# package holds the desktop entry, the MIME type, the icons, the manual pages and the shell
# completion, apt could install it with its dependencies, and lintian finds no error.
#   scripts/ci-package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ci-common.sh
build=${1:-build}

package=$(scripts/package.sh "$build" | tail -n 1)
echo "package: $package"
root=$(mktemp -d "${TMPDIR:-/tmp}/zelvaron-package.XXXXXX")
trap 'rm -rf "$root"; echo "== ${stage_name}: $((SECONDS - stage_started)) s"' EXIT
dpkg-deb -x "$package" "$root"

# The installed program, not the one in the build folder.
version=$(dpkg-deb -f "$package" Version)
reported=$("$root/usr/bin/zelvaron-cli" --version)
echo "installed zelvaron-cli --version: $reported"
if [ "${reported//,/.}" != "$version.0" ]; then
  echo "zelvaron-cli reports $reported, the package is $version" >&2
  exit 1
fi

expected=(
  usr/bin/zelvaron
  usr/bin/zelvaron-cli
  usr/libexec/zelvaron/zelvaron-update
  usr/share/applications/zelvaron.desktop
  usr/share/mime/packages/zelvaron.xml
  usr/share/icons/hicolor/scalable/apps/zelvaron.svg
  usr/share/icons/hicolor/scalable/mimetypes/application-x-zelvaron.svg
  usr/share/man/man1/zelvaron.1.gz
  usr/share/man/man1/zelvaron-cli.1.gz
  usr/share/man/de/man1/zelvaron.1.gz
  usr/share/man/de/man1/zelvaron-cli.1.gz
  usr/share/bash-completion/completions/zelvaron-cli
  usr/share/doc/zelvaron/copyright
  usr/share/doc/zelvaron/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zelvaron.png"
             "usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-zelvaron.png")
done
missing=0
for file in "${expected[@]}"; do
  if [ ! -s "$root/$file" ]; then
    echo "missing from the package: /$file" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ]

# The files are what they claim to be.
python3 - "$root" <<'PY'
import sys, xml.etree.ElementTree as ET
root = sys.argv[1]
ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
mime = ET.parse(root + "/usr/share/mime/packages/zelvaron.xml").find("m:mime-type", ns)
assert mime.get("type") == "application/x-zelvaron", mime.get("type")
assert mime.find("m:glob", ns).get("pattern") == "*.zelv"
desktop = open(root + "/usr/share/applications/zelvaron.desktop", encoding="utf-8").read()
assert "MimeType=application/x-zelvaron;" in desktop and "Exec=zelvaron %f" in desktop
for size in (16, 256):
    png = open(f"{root}/usr/share/icons/hicolor/{size}x{size}/apps/zelvaron.png", "rb").read(24)
    assert png[:8] == b"\x89PNG\r\n\x1a\n", size
    assert int.from_bytes(png[16:20], "big") == size, size
PY
# The completion completes: commands, switches, project files and calendar examples.
completion_check=$(cd "$root" && mkdir -p projekte && touch projekte/a.zelv projekte/b.txt && cd projekte && bash -c '
  source /usr/share/bash-completion/bash_completion
  source "$1"
  complete_line() {
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
    COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
    _zelvaron_cli zelvaron-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "; echo
  }
  complete_line zelvaron-cli sch
  complete_line zelvaron-cli run --
  complete_line zelvaron-cli run ""
  complete_line zelvaron-cli schedule a.zelv Mon
  complete_line zelvaron-cli cat ""' _ "$root/usr/share/bash-completion/completions/zelvaron-cli")
expected_completion='schedule 
--help --json 
a.zelv 
Mon..Fri\ 02:00 
a.zelv b.txt '
if [ "$completion_check" != "$expected_completion" ]; then
  printf 'the bash completion completes:\n%s\nexpected:\n%s\n' "$completion_check" "$expected_completion" >&2
  exit 1
fi
for page in man1/zelvaron.1.gz man1/zelvaron-cli.1.gz de/man1/zelvaron.1.gz de/man1/zelvaron-cli.1.gz; do
  zcat "$root/usr/share/man/$page" | grep -q '^\.TH ZELVARON'
done

# The package's dependencies can be met on this system: apt would install it as it is.
apt-get install --simulate -q "$(realpath "$package")" | grep -q '^Inst zelvaron '

lintian --fail-on error "$package"
echo "package checked: $package"
