#!/usr/bin/env bash
# Runs a command on an X server of its own with a window manager: Xvfb on a
# free display (1600 x 1000 at 96 dpi) and openbox (or fluxbox) on it. Both
# are stopped when the command ends, however it ends; the command's status
# is returned. fluxbox runs with a home folder of its own, made anew, so
# that it starts from its defaults and leaves nothing behind; its style
# overlay there keeps it from setting a wallpaper, whose setter (or its
# complaint that it found none) opens a message window that takes the keys.
# Usage: scripts/with-x11.sh [--wm openbox|fluxbox] <command> [arguments...]
set -euo pipefail

name=openbox
if [ "${1:-}" = "--wm" ]; then
  name=${2:-}
  shift 2
fi
case "$name" in
  openbox | fluxbox) ;;
  *) echo "unknown window manager: $name (openbox or fluxbox)" >&2; exit 2 ;;
esac

xvfb="" wm="" wmhome=""
displayfile=$(mktemp)
# Running, not ended and waiting to be reaped.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}
# fluxbox may hang in its handler of the stop signal: whatever has not
# ended a little after it is told to is killed outright.
end() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 20); do
    running "$1" || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
stop() {
  local status=$?
  for pid in $wm $xvfb; do
    end "$pid"
  done
  rm -f "$displayfile"
  [ -n "$wmhome" ] && rm -rf "$wmhome"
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
# It may name the display a moment before it takes connections on it.
for _ in $(seq 100); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done

# The window manager is up once it has named its check window on the root.
managed() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
# One that ends before it is up (fluxbox now and then, on a busy machine)
# is started again, twice at most.
if [ "$name" = fluxbox ]; then
  wmhome=$(mktemp -d)
  mkdir "$wmhome/.fluxbox"
  echo "background: unset" >"$wmhome/.fluxbox/overlay"
fi
for _ in 1 2 3; do
  if [ "$name" = fluxbox ]; then
    HOME="$wmhome" fluxbox >/dev/null 2>&1 &
  else
    openbox >/dev/null 2>&1 &
  fi
  wm=$!
  for _ in $(seq 300); do
    managed && break
    running "$wm" || break
    sleep 0.1
  done
  managed && break
  end "$wm"
  wm=""
done
managed || { echo "$name did not start" >&2; exit 1; }

"$@"
