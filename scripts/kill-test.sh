#!/usr/bin/env bash
# Kill test: real backups of a generated tree, ended with SIGKILL at random moments.
#
#   scripts/kill-test.sh [KILLS]     (default 100; CI runs a short form)
#
# Every round resets the source and target trees, starts `zelvaron-cli run` on a project made
# with `zelvaron-cli save` (plain copy, copy over previous targets, move mode, compression,
# move mode with compression) and kills it after a random part of the run's usual time. After
# each kill: no file under a target's name differs from its source unless it is the untouched
# previous target, no source is missing without a complete copy, the project file loads and
# the check file is whole; then a clean run must make the target equal to the source.
# Afterwards `zelvaron-cli save` and runs are killed while they save the project and the check
# file: the file on disk must be the old or the new one, never a mix.
#
# ZELVARON_CLI names the program (default build/src/cli/zelvaron-cli), KILL_TEST_SEED fixes
# the random moments. Exit status 1 when any check failed.
set -euo pipefail
cd "$(dirname "$0")/.."

kills=${1:-100}
cli=${ZELVARON_CLI:-$PWD/build/src/cli/zelvaron-cli}
checker=$PWD/scripts/kill-test-check.py
seed=${KILL_TEST_SEED:-$$}
RANDOM=$seed
[ -x "$cli" ] || { echo "kill-test: $cli is missing; build first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvaron-kill.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp XDG_CONFIG_HOME=$work/config LC_ALL=C.UTF-8
unset U3_APP_DATA_PATH
mkdir -p "$TMPDIR" "$XDG_CONFIG_HOME"
cd "$work"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Sleeps for a random share (per mille, from $1 to $2) of $3 milliseconds.
sleep_share() {
    local share=$(($1 + RANDOM % ($2 - $1 + 1)))
    local ms=$(($3 * share / 1000))
    sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
}

# Starts "$@" in the background, kills it with SIGKILL after sleep_share $1 $2 $3 and tells
# whether the kill came before its end (status 0) or not (status 1).
kill_during() {
    local from=$1 to=$2 span=$3
    shift 3
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep_share "$from" "$to" "$span"
    kill -KILL "$pid" 2>/dev/null || true
    local status=0
    wait "$pid" 2>/dev/null || status=$?
    [ "$status" -eq $((128 + 9)) ]
}

# The generated tree: small files in nested folders, text that compresses, and a few files
# large enough to take many chunks.
make_tree() {
    local root=$1 i
    mkdir -p "$root/a/b" "$root/c" "$root/leer"
    for i in $(seq 1 24); do
        head -c $((RANDOM * 3 % 60000)) /dev/urandom >"$root/a/klein$i.bin"
    done
    for i in $(seq 1 8); do
        seq 1 $((2000 + RANDOM % 20000)) >"$root/a/b/text$i.txt"
    done
    head -c 3000000 /dev/urandom >"$root/c/gross1.bin"
    head -c 6000000 /dev/urandom >"$root/c/gross2.bin"
    seq 1 1500000 >"$root/c/gross3.txt"
    printf '' >"$root/leer.txt"
}

# Previous targets: an older version of every third file.
make_previous() {
    local original=$1 previous=$2 n=0 rel
    mkdir -p "$previous"
    while IFS= read -r rel; do
        n=$((n + 1))
        [ $((n % 3)) -eq 0 ] || continue
        mkdir -p "$previous/$(dirname "$rel")"
        head -c $((RANDOM % 5000 + 1)) /dev/urandom >"$previous/$rel"
        touch -d '2020-01-01 00:00' "$previous/$rel"
    done < <(cd "$original" && find . -type f -printf '%P\n' | sort)
}

save_project() {
    local file=$1 options=$2 zip=$3
    "$cli" save "$file" <<JSON
{"Jobs": [{"SourceDir": "$work/quelle", "TargetDir": "$work/ziel"}],
 "CPageOption": $options,
 "CPageDateien": {"CopiedListFile": "$work/kopiert.txt", "RetryListFile": "$work/kopierdatei.txt"},
 "CPagePruefdatei": {"CheckFile": "$work/pruef.txt"},
 "CPageZip": $zip}
JSON
}

log='"LogFile": "'$work'/protokoll.txt"'
scenarios=(copy over-previous move compress move-compress)
declare -A options=(
    [copy]="{$log}" [over-previous]="{$log}" [move]="{$log, \"DeleteSourceAfterCopy\": true}"
    [compress]="{$log}" [move-compress]="{$log, \"DeleteSourceAfterCopy\": true}")
declare -A zips=(
    [copy]='{}' [over-previous]='{}' [move]='{}'
    [compress]='{"CompressFiles": true, "CompressMinSize": 0}'
    [move-compress]='{"CompressFiles": true, "CompressMinSize": 0}')
declare -A previous=([copy]=leer [over-previous]=vorher [move]=vorher [compress]=leer [move-compress]=vorher)
declare -A duration

reset_trees() {
    rm -rf quelle ziel pruef.txt
    cp -a original quelle
    cp -a "${previous[$1]}" ziel
}

check_after() {
    local mode=$1 scenario=$2 what=$3 out
    if ! out=$(python3 "$checker" "$mode" original "${previous[$scenario]}" quelle ziel pruef.txt 2>/dev/null); then
        fail "$what: $(echo "$out" | head -5 | tr '\n' ';')"
    fi
    "$cli" show "p-$scenario.zelv" >/dev/null 2>&1 || fail "$what: project file does not load"
}

echo "kill-test: seed $seed, $kills kills, work folder $work"
make_tree original
make_previous original vorher
mkdir -p leer
for scenario in "${scenarios[@]}"; do
    save_project "p-$scenario.zelv" "${options[$scenario]}" "${zips[$scenario]}" >/dev/null
    reset_trees "$scenario"
    start=$(now_ms)
    "$cli" run "p-$scenario.zelv" >/dev/null 2>&1 || fail "$scenario: the first clean run failed"
    duration[$scenario]=$(($(now_ms) - start + 1))
    check_after clean "$scenario" "$scenario: first clean run"
    echo "kill-test: $scenario takes ${duration[$scenario]} ms"
done

# Runs killed at random moments.
killed=0 ended=0 round=0
while [ "$killed" -lt "$kills" ] && [ "$round" -lt $((kills * 3)) ]; do
    scenario=${scenarios[$((round % ${#scenarios[@]}))]}
    round=$((round + 1))
    reset_trees "$scenario"
    if kill_during 0 900 "${duration[$scenario]}" "$cli" run "p-$scenario.zelv"; then
        killed=$((killed + 1))
    else
        ended=$((ended + 1))
    fi
    check_after killed "$scenario" "round $round ($scenario) after the kill"
    "$cli" run "p-$scenario.zelv" >/dev/null 2>&1 || fail "round $round ($scenario): clean run reported errors"
    check_after clean "$scenario" "round $round ($scenario) after the clean run"
done
echo "kill-test: $killed runs killed, $ended ended before their kill"

# Project saves killed at random moments: the file is the old project or the new one.
big_jobs=$(for i in $(seq 1 400); do printf '{"SourceDir": "/quelle/%d/%s", "TargetDir": "/ziel/%d"},' "$i" "$(head -c 300 /dev/zero | tr '\0' x)" "$i"; done)
echo '{"Jobs": ['"${big_jobs%,}"']}' >gross.json
echo '{"CPageOption": {"ThreadCount": 2}}' >klein.json
"$cli" save ref-gross.zelv <gross.json && "$cli" show ref-gross.zelv >ref-gross.out
"$cli" save ref-klein.zelv <klein.json && "$cli" show ref-klein.zelv >ref-klein.out
start=$(now_ms)
"$cli" save projekt.zelv <gross.json
save_ms=$(($(now_ms) - start + 1))
saves=$((kills / 2 + 1)) save_killed=0
for i in $(seq 1 "$saves"); do
    if [ $((i % 2)) -eq 0 ]; then input=klein.json; else input=gross.json; fi
    if kill_during 0 1000 "$save_ms" sh -c "exec \"$cli\" save projekt.zelv <$input"; then
        save_killed=$((save_killed + 1))
    fi
    "$cli" show projekt.zelv >shown.out 2>/dev/null || { fail "project save $i: file does not load"; continue; }
    cmp -s shown.out ref-gross.out || cmp -s shown.out ref-klein.out || fail "project save $i: neither old nor new"
done
echo "kill-test: $saves project saves, $save_killed killed before their end"

# Check-file saves killed near the end of runs that change every entry.
rm -rf quelle ziel pruef.txt
mkdir -p quelle/viele
for i in $(seq 1 3000); do printf '%d' "$i" >"quelle/viele/datei-$i-$(head -c 40 /dev/zero | tr '\0' n).txt"; done
save_project p-pruef.zelv '{}' '{}' >/dev/null
mkdir -p ziel
start=$(now_ms)
"$cli" run p-pruef.zelv >/dev/null 2>&1 || fail "check-file tree: first run failed"
check_ms=$(($(now_ms) - start + 1))
checks=$((kills / 4 + 1)) check_killed=0
for i in $(seq 1 "$checks"); do
    cp pruef.txt pruef-vorher.txt
    find quelle -type f -exec touch -d "@$((1700000000 + i * 100))" {} +
    if kill_during 600 1400 "$check_ms" "$cli" run p-pruef.zelv; then
        check_killed=$((check_killed + 1))
    fi
    out=$(python3 - pruef.txt pruef-vorher.txt <<'PY'
import sys
now, before = (open(p, 'rb').read() for p in sys.argv[1:3])
if now != before:
    lines = now.decode('utf-16-le').split('\r\n')
    if lines[-1] != '' or len(lines) - 1 != 3000:
        print(f'check file neither old nor new: {len(lines) - 1} lines, last {lines[-1][:40]!r}')
PY
    ) || true
    [ -z "$out" ] || fail "check-file save $i: $out"
    "$cli" run p-pruef.zelv >/dev/null 2>&1 || fail "check-file save $i: clean run reported errors"
done
echo "kill-test: $checks check-file rounds, $check_killed killed before their end"

if [ "$failures" -gt 0 ]; then
    echo "kill-test: $failures check(s) failed (seed $seed)"
    exit 1
fi
echo "kill-test: all checks passed"
