#!/usr/bin/env bash
# Builds one fuzz harness (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) into
# out-fuzz/ and runs it for a given time, seeded from the test fixtures. Expects the packages
# scripts/setup.sh installs.
# Usage: fuzz/run.sh HARNESS [SECONDS] [libFuzzer options...]
#   HARNESS: document pid support labeljob sidefiles dispatch oldxlat legacy archive table
#            clipboard
# Corpus: out-fuzz/corpus/HARNESS; a finding is saved in out-fuzz/findings/HARNESS/ and the run
# stops with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: fuzz/run.sh HARNESS [SECONDS] [libFuzzer options...]}"
seconds="${2:-600}"
shift $(( $# >= 2 ? 2 : 1 ))

command -v clang++ >/dev/null || {
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq clang
}
if [ ! -f out-fuzz/build.ninja ]; then
    cmake -S . -B out-fuzz -G Ninja -DVORN_BUILD_FUZZ=ON -DVORN_BUILD_TESTS=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        >/dev/null
fi
cmake --build out-fuzz --target "fuzz_$name" vorn_support_files >/dev/null

mapfile -t seeds < <(fuzz/seeds.sh "$name" out-fuzz/seeds)
[ ${#seeds[@]} -gt 0 ] || exit 2
mkdir -p "out-fuzz/corpus/$name" "out-fuzz/findings/$name"
# AddressSanitizer keeps freed memory aside (256 MB by default) to catch a late use: with inputs
# of every size that grows the resident memory by half a gigabyte over a long run. The frees of
# one input are all a harness needs kept.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}"
exec "out-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -artifact_prefix="out-fuzz/findings/$name/" -print_final_stats=1 "$@" \
    "out-fuzz/corpus/$name" "${seeds[@]}"
