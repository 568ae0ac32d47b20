#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# The benchmarks build with the tests, so a change that breaks one fails here too.
if [ -f out/build.ninja ]; then cmake -S . -B out -DVORN_BUILD_BENCH=ON > /dev/null; fi
scripts/setup.sh out -DVORN_BUILD_BENCH=ON
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
cd out
exec ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
