#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a folder its own folder may not use, so
# that the libraries stay layered without cycles:
#   platform, resources  ->  model, zip  ->  engine  ->  cli and the GUI libraries.
# The table below is the one place that says which folder may use which.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [platform]=""
  [resources]=""
  [model]="platform resources"
  [zip]="platform resources"
  [engine]="platform resources model zip"
  [cli]="platform resources model zip engine"
  [controls]="platform resources model zip engine"
  [progress]="platform resources model zip engine"
  [unattended]="platform resources model zip engine controls"
  [tools]="platform resources model zip engine controls"
  [update]="platform resources model zip engine controls"
  [updater]="platform resources model zip engine"
  [mainwindow]="platform resources model zip engine controls progress unattended tools update"
)

violations=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  from=${file#src/}
  from=${from%%/*}
  to=$(sed -E 's|^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^/"]+)/.*|\1|' <<<"$text")
  [[ "$to" == "$from" ]] && continue
  if [[ ! -v "allowed[$from]" ]]; then
    echo "$file:$line: the folder '$from' has no row in the layer table of $0" >&2
    violations=$((violations + 1))
  elif [[ ! -d "src/$to" ]]; then
    continue # a header beside the including file, or outside src
  elif [[ " ${allowed[$from]} " != *" $to "* ]]; then
    echo "$file:$line: '$from' may not include '$to' ($text)" >&2
    violations=$((violations + 1))
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' src --include='*.h' --include='*.cpp' || true)

if ((violations > 0)); then
  echo "$violations include(s) run against the layers" >&2
  exit 1
fi
echo "layers: every include of src/ follows the layer table"
