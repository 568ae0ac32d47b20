#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format; prints the files and the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "check-format.sh: clang-format is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi
bad=$(git ls-files -z '*.cpp' '*.h' |
      xargs -0 -r -P "$(nproc 2>/dev/null || echo 2)" -n 25 clang-format --dry-run -Werror 2>&1 |
      grep -oE '^[^: ]+\.(cpp|h):[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
    echo "These files differ from .clang-format:" >&2
    echo "$bad" | sed 's/^/  /' >&2
    echo "Format them with: clang-format -i FILE..." >&2
    exit 1
fi
