#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz/ and runs them for a while,
# the time shared between them: the component-file parser, then the
# template file loader.
# Usage: scripts/fuzz.sh [seconds]   (default 30, in all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
export CCACHE_BASEDIR="$PWD"
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_BENCHMARKS=OFF >/dev/null
fi
cmake --build build-fuzz --target fuzz_component_file fuzz_template_file \
  -j "${CORVANE_JOBS:-$(nproc)}"

# run <target> <corpus> <seconds> [options...]
run() {
  local target=$1 corpus=$2 time=$3
  shift 3
  ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz/$target" -max_total_time="$time" -timeout=10 \
    -print_final_stats=1 "$@" "$corpus" 2>&1 | tail -n 15
}

parser_time=$(((seconds + 1) / 2))
corpus=build-fuzz/fuzz/corpus
mkdir -p "$corpus"
find tests/vbide/fixtures -type f \( -name '*.frm' -o -name '*.cls' -o -name '*.bas' -o -name '*.ctl' \) \
  -exec cp -n {} "$corpus/" \;
run fuzz_component_file "$corpus" "$parser_time" -max_len=65536

# Seeds: the shipped template file, and its signature template with each
# other template on its own.
corpus=build-fuzz/fuzz/template-corpus
mkdir -p "$corpus"
cp templates/Template.dat "$corpus/shipped.dat"
awk -v dir="$corpus" '
  /^<#Template / { n++ }
  n == 1 { signature = signature $0 "\n"; next }
  n > 1 { file = dir "/template-" n ".dat"; if (!(file in begun)) { begun[file]; printf "%s", signature > file } print > file }
' templates/Template.dat
run fuzz_template_file "$corpus" $((seconds - parser_time)) -max_len=8192
