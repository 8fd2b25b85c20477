#!/usr/bin/env bash
# Fails when the program's code names a string-table text by its bare number, or when one
# number has two names: every text is reached through its one name in resources/TextIds.h, so
# that a search for a name finds every use of the text.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
if bare=$(grep -rnE '\b(LoadStr|FormatStr)\([0-9]+[,)]' src); then
  echo "check-text-ids: texts named by their number instead of their name in resources/TextIds.h:" >&2
  echo "$bare" >&2
  status=1
fi
if twice=$(grep -oE '= [0-9]+;' src/resources/TextIds.h | sort | uniq -d | grep .); then
  echo "check-text-ids: numbers with more than one name in resources/TextIds.h:" >&2
  echo "$twice" >&2
  status=1
fi
exit $status
