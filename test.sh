#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# The benchmarks build with the tests, so a change that breaks one fails here too.
if [ -f out/build.ninja ]; then cmake -S . -B out -DVORN_BUILD_BENCH=ON > /dev/null; fi
scripts/setup.sh out -DVORN_BUILD_BENCH=ON
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
# The tests get a temporary folder of their own, with a long path (nothing may depend on a short
# one), and must leave it as they found it.
base="$(mktemp -d "${TMPDIR:-/tmp}/vorn-suite-XXXXXX")"
trap 'rm -rf "$base"' EXIT
# Another user may pass through (not list) it: a test runs a copy of the program as that user on
# a shared folder of its own inside.
chmod 711 "$base"
tmp="$base/a-temporary-folder-whose-path-is-long"
while [ ${#tmp} -lt 80 ]; do tmp="$tmp-x"; done
mkdir -p "$tmp"
status=0
(cd out && TMPDIR="$tmp" ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)") || status=$?
if [ -n "$(ls -A "$tmp")" ]; then
    echo "The tests left these in their temporary folder $tmp:"
    (cd "$tmp" && find . -mindepth 1 | sort)
    status=1
fi
exit $status
