#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs each of them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh out-bench -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_BENCH=ON -DVORN_BUILD_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
for b in out-bench/bench/*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
