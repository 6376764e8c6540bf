#!/usr/bin/env bash
# Builds and runs the whole test suite. With CI=true (or --sanitize) it
# also runs the suite once more under AddressSanitizer + UBSan. Widget tests
# run offscreen; the few that need a window manager (label "x11") run on an
# Xvfb with openbox of their own (scripts/with-x11.sh), and those of them on
# the help window beside the other windows and on the host's window on the
# work area once more under fluxbox.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

sanitize=false
[ "${CI:-}" = "true" ] && sanitize=true
[ "${1:-}" = "--sanitize" ] && sanitize=true

# In CI the sources must match .clang-format before anything is built.
[ "${CI:-}" = "true" ] && scripts/format.sh --check

jobs=${CORVANE_JOBS:-$(nproc)}
# The window manager tests that fluxbox runs as well: help beside the other
# windows, and the host's window on the work area.
fluxbox_tests='^[A-Za-z]*Help|^HostWindowUnderAWindowManager\.'

export CCACHE_BASEDIR="$PWD"

scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300 -LE x11
scripts/with-x11.sh ctest --test-dir build --output-on-failure --timeout 300 -L x11
# fluxbox stacks owned windows and places framed ones by rules of its own:
# what depends on them runs under it too.
scripts/with-x11.sh --wm fluxbox ctest --test-dir build --output-on-failure --timeout 300 \
  -L x11 -R "$fluxbox_tests"

if $sanitize; then
  scripts/build.sh build-asan -DCORVANE_SANITIZE=ON -DCORVANE_BENCHMARKS=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600 -LE x11
  scripts/with-x11.sh ctest --test-dir build-asan --output-on-failure --timeout 600 -L x11
fi

# In CI the component-file parser is also fuzzed for a short while.
if [ "${CI:-}" = "true" ]; then
  scripts/fuzz.sh 30
fi
