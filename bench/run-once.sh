#!/usr/bin/env bash
# Runs every benchmark of one program once on its first (smallest) case for the shortest time:
# the suite's check that each still starts, runs and reports no error. A family's first case is
# the one registered first, so families list their sizes from the smallest up.
# Usage: bench/run-once.sh PROGRAM [options...]
set -euo pipefail
program="${1:?usage: bench/run-once.sh PROGRAM [options...]}"
shift
listed="$("$program" --benchmark_list_tests=true "$@")"
declare -A seen=()
filter=""
while IFS= read -r name; do
    [ -n "$name" ] || continue
    family="${name%%/*}"
    [ -z "${seen[$family]:-}" ] || continue
    seen[$family]=1
    # The name as a regular expression that matches only itself.
    quoted="$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
    filter="${filter:+$filter|}$quoted"
done <<< "$listed"
[ -n "$filter" ] || { echo "no benchmark in $program" >&2; exit 1; }
out="$("$program" --benchmark_filter="^($filter)\$" --benchmark_min_time=0.000001 \
    --benchmark_format=json "$@")"
printf '%s\n' "$out"
if grep -q '"error_occurred": true' <<< "$out"; then
    echo "a benchmark of $program reported an error" >&2
    exit 1
fi
