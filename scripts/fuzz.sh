#!/usr/bin/env bash
# Fuzzes the table reader, both table loaders and the level solver (tools/fuzz/fuzz_tables.cpp)
# with libFuzzer under the address and undefined-behaviour sanitizers, seeded with the shipped
# tables and a dictionary of their tokens, and prints the executions and the coverage reached.
#
#   scripts/fuzz.sh                 a short run (60 s), as the test command runs it
#   scripts/fuzz.sh --seconds 1800  a longer run
#   scripts/fuzz.sh --runs 10000000 until that many executions in all (a long run on demand)
#   scripts/fuzz.sh --jobs 4 ...    that many fuzzing processes side by side
#
# A finding stops the run with its reproducer (crash-*, leak-*, timeout-*) in build/fuzz/findings
# and a non-zero exit.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

seconds=60 runs="" jobs=1
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        *) echo "usage: scripts/fuzz.sh [--seconds N | --runs N] [--jobs N]" >&2; exit 2 ;;
    esac
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
out=build/fuzz
mkdir -p "$out/findings" "$out/corpus"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
items=assets/Data/ItemData.csv levels=assets/Data/LevelData.csv
# Seeds: the item table alone; with the first ten levels; with every challenge level. (The whole
# shipped pair is longer than the inputs are let grow, and most of its rows only repeat these.)
cp "$items" "$seeds/items"
{ cat "$items"; printf '\0'; head -n 11 "$levels"; } >"$seeds/items-first-levels"
{ cat "$items"; printf '\0'; head -n 1 "$levels"; grep -i '^challenge' "$levels"; } >"$seeds/items-challenges"

args=(-dict="$PWD/tools/fuzz/tables.dict" -max_len=4096 -timeout=10 -rss_limit_mb=2048
      -print_final_stats=1 -artifact_prefix=findings/)
if [ -n "$runs" ]; then args+=(-runs=$(( (runs + jobs - 1) / jobs ))); else args+=(-max_total_time="$seconds"); fi
[ "$jobs" -gt 1 ] && args+=(-jobs="$jobs" -workers="$jobs")
log="$out/fuzz.log"
rm -f "$out"/fuzz-*.log
# With jobs, the processes share the corpus and libFuzzer gathers their logs into this one.
( cd "$out" && ./fuzz_tables "${args[@]}" corpus "$seeds" ) >"$log" 2>&1 || status=$?
status=${status:-0}
execs=$(grep -h '^stat::number_of_executed_units' "$log" | awk '{s += $2} END {print s + 0}')
cov=$(grep -ho 'cov: [0-9]*' "$log" | awk '{if ($2 > m) m = $2} END {print m + 0}')
ft=$(grep -ho 'ft: [0-9]*' "$log" | awk '{if ($2 > m) m = $2} END {print m + 0}')
echo "fuzz_tables: $execs executions, coverage $cov edges ($ft features), corpus $(ls "$out/corpus" | wc -l) inputs"
if [ "$status" -ne 0 ] || ls "$out/findings" | grep -q .; then
    echo "fuzz_tables found a problem (exit $status); see $log and $out/findings" >&2
    grep -h -A20 'ERROR\|SUMMARY\|deadly signal' "$log" | head -60 >&2 || true
    exit 1
fi
