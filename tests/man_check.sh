#!/usr/bin/env bash
# Renders each manual page as man -l would (tbl, then the man macros) and
# fails on any warning.
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(groff -t -man -ww -z -Tutf8 "$page" 2>&1)
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings" >&2
    status=1
  fi
done
exit $status
