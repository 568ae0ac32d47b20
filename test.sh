#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh out
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
cd out
exec ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
