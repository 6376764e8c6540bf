#!/usr/bin/env bash
# Formats every C++ source of the tree with the pinned clang-format, or with
# --check lists the files that differ from .clang-format and fails.
# Usage: scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=clang-format-14
command -v "$tool" >/dev/null || { echo "$tool is not installed (Debian package clang-format-14)" >&2; exit 1; }
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  # All files in parallel batches; each difference is reported with its file.
  report=$(printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 40 "$tool" --dry-run -Werror 2>&1) && exit 0
  mapfile -t bad < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    <<<"$report" | sort -u)
  if [ ${#bad[@]} -eq 0 ]; then
    echo "$report" >&2
    exit 1
  fi
  echo "Not formatted (run scripts/format.sh or the 'format' target):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$tool" -i
