#!/usr/bin/env bash
# Builds the programs and libraries a user runs (not the tests and
# benchmarks: scripts/test.sh builds those) and starts the
# development-environment host on the bundled sample project group, with
# the add-in registered; "scripts/run.sh demo [/TRACE]" starts the demo
# program instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
CORVANE_TARGET=programs scripts/build.sh build

# Register every server library built into the user's registry store.
shopt -s nullglob
servers=(build/bin/*.so)
[ ${#servers[@]} -eq 0 ] || build/bin/corvane-regsvr "${servers[@]}"

if [ "${1:-}" = demo ]; then
  shift
  exec build/bin/CorvaneDemo "$@"
fi

# Register the add-in with the development environment by its registry
# method, silently, so that it appears in the Add-Ins menu and loads at
# start. A failure has been shown and logged; the environment starts anyway.
build/bin/Enlistor /vb6 || echo "run.sh: Enlistor could not register the add-in" >&2

# The host works on a copy of the sample group, made on the first run, so
# that what the add-in writes and the host saves never changes the
# repository's own files (remove build/samples for a fresh copy).
[ -d build/samples ] || cp -R samples build/samples

if [ -x build/bin/corvane-ide ]; then
  exec build/bin/corvane-ide "$@" build/samples/Sample.vbg
fi
echo "Built the programs in build/bin. The development-environment host is not part of this build yet."
