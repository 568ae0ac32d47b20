#!/usr/bin/env bash
# The seed folders of one fuzz harness, one a line. The seeds made from other files (the support
# files, the test documents) are written below OUT/HARNESS first. With a PROGRAM, runs it over
# those folders instead (the suite's replay of the seeds).
# Usage: fuzz/seeds.sh HARNESS OUT [PROGRAM [options...]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
name="${1:?usage: fuzz/seeds.sh HARNESS OUT [PROGRAM [options...]]}"
out="${2:?usage: fuzz/seeds.sh HARNESS OUT [PROGRAM [options...]]}/$name"
shift 2

seeds=()
case "$name" in
    document) seeds=("$root/tests/document/fixtures") ;;
    support)
        # The first byte picks the reader: 0 instruction list, 1 components, 2 macros.
        rm -rf "$out" && mkdir -p "$out"
        i=0
        for f in VORN.SQI VORN.DEV VORN.MAC; do
            { printf "\\$(printf '%03o' $i)"; cat "$root/data/$f"; } > "$out/$f"
            i=$((i + 1))
        done
        seeds=("$out") ;;
    table)
        # Three bytes choose the target table, its netlist, the tab and the netlist copied
        # into; the other document follows.
        rm -rf "$out" && mkdir -p "$out"
        for f in "$root"/tests/document/fixtures/*.qvf; do
            for t in 002 005 016 030 061; do
                { printf "\\$t\\001\\002"; cat "$f"; } > "$out/$(basename "$f")-$t"
            done
        done
        seeds=("$out") ;;
    pid | labeljob | sidefiles | dispatch | oldxlat | legacy | archive | clipboard)
        seeds=("$root/fuzz/seeds/$name") ;;
    *) echo "unknown harness: $name" >&2; exit 2 ;;
esac
if [ $# -gt 0 ]; then exec "$@" "${seeds[@]}"; fi
printf '%s\n' "${seeds[@]}"
