#!/usr/bin/env bash
# Runs a command on an X server of its own with a window manager: Xvfb on a
# free display (1600 x 1000 at 96 dpi) and openbox on it. Both are stopped
# when the command ends, however it ends; the command's status is returned.
# Usage: scripts/with-x11.sh <command> [arguments...]
set -euo pipefail

xvfb="" wm=""
displayfile=$(mktemp)
stop() {
  local status=$?
  for pid in $wm $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -f "$displayfile"
  exit "$status"
}
trap stop EXIT

# Xvfb picks a display no one uses and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -dpi 96 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$displayfile")"

openbox >/dev/null 2>&1 &
wm=$!
# The window manager is up once it has named its check window on the root.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  { echo "openbox did not start" >&2; exit 1; }

"$@"
