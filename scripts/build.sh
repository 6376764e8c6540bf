#!/usr/bin/env bash
# Configures and builds one build folder incrementally. Configuring runs every
# time (it is quick once cached) so that new folders are always picked up.
# Usage: scripts/build.sh <build-dir> [extra cmake -D options...]
# CORVANE_TARGET names one target to build instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
# ccache: paths below the checkout are hashed relative to it and the build
# folder is left out of the hash, so every clone and build folder shares hits.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "${CORVANE_JOBS:-$(nproc)}" ${CORVANE_TARGET:+--target "$CORVANE_TARGET"}
