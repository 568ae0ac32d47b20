#!/usr/bin/env bash
# Installs what is missing, builds, and starts VORN-QEX with any arguments passed on.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh out
exec out/bin/vorn-qex "$@"
