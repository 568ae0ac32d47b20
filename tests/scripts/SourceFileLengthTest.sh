#!/usr/bin/env bash
# No file of the program's sources is over 700 lines: a longer one is split by concern.
set -u
cd "$1" || exit 1
over="$(find src -type f -print0 | xargs -0 awk 'FNR == 1 && NR > 1 && n > 700 { print f, n }
    { f = FILENAME; n = FNR } END { if (n > 700) print f, n }')"
if [ -n "$over" ]; then
    echo "FAIL: over 700 lines (split by concern):"
    echo "$over"
    exit 1
fi
