#!/usr/bin/env bash
# The README's plot, kept in the tree, must be what the accuracy tool draws.
set -euo pipefail
tool=$1
kept=$2
if ! "$tool" --svg | cmp -s - "$kept"; then
  echo "$kept is not what '$(basename "$tool") --svg' draws: redraw it with" >&2
  echo "  build/tools/accuracy --svg > tools/accuracy.svg" >&2
  exit 1
fi
