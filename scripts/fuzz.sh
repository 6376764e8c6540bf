#!/usr/bin/env bash
# Builds the component-file fuzz target with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz/ and runs it for a while.
# Usage: scripts/fuzz.sh [seconds]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
export CCACHE_BASEDIR="$PWD"
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_BENCHMARKS=OFF >/dev/null
fi
cmake --build build-fuzz --target fuzz_component_file -j "${CORVANE_JOBS:-$(nproc)}"
corpus=build-fuzz/fuzz/corpus
mkdir -p "$corpus"
find tests/vbide/fixtures -type f \( -name '*.frm' -o -name '*.cls' -o -name '*.bas' -o -name '*.ctl' \) \
  -exec cp -n {} "$corpus/" \;
ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/fuzz_component_file -max_total_time="$seconds" \
  -max_len=65536 -timeout=10 -print_final_stats=1 "$corpus" 2>&1 | tail -n 15
