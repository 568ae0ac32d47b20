#!/usr/bin/env bash
# Installs what the build needs (Debian 12: as root, or through sudo), then configures and builds
# into out/. Without root and without sudo it prints the install command to run as root.
# Usage: scripts/setup.sh [BUILD_DIR] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev libgl1-mesa-dev
          libarchive-dev libgtest-dev libgmock-dev libbenchmark-dev ccache fonts-liberation
          poppler-utils locales clang-format libfaketime)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${install[@]}"
    elif command -v sudo >/dev/null 2>&1; then
        echo "Installing (sudo): ${missing[*]}"
        sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        sudo env DEBIAN_FRONTEND=noninteractive "${install[@]}"
    else
        echo "setup.sh: packages missing: ${missing[*]}" >&2
        echo "Run as root, then run this script again:" >&2
        echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
fi

BUILD_DIR="${1:-out}"
shift || true
jobs="$(nproc 2>/dev/null || echo 2)"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
fi
cmake --build "$BUILD_DIR" -j "$jobs"
