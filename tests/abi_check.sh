#!/usr/bin/env bash
# Compares the shared library's ABI with the last release's, kept in
# tests/abi as libabigail's description of it, and fails on any change but
# added names (a name removed, a type's size or members, a signature) that
# the library makes without a new SONAME.
# Arguments: the release's ABI file, the library (or an ABI file of one).
set -euo pipefail
baseline=$1 library=$2
status=0
report=$(abidiff --no-added-syms "$baseline" "$library") || status=$?
# abidiff's status: bit 0 an error, bit 1 a usage error, bit 2 a change
# (here, with added names left out, one that old programs would meet), bit
# 3 one that is incompatible beyond doubt.
if (( status & 3 )); then
  echo "abidiff could not compare $baseline with $library:" >&2
  echo "$report" >&2
  exit 1
fi
soname_of() {
  if [[ $1 == *.abi ]]; then
    grep -o "soname='[^']*'" "$1" | head -1 | cut -d"'" -f2
  else
    readelf -dW "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'
  fi
}
old_soname=$(soname_of "$baseline")
new_soname=$(soname_of "$library")
if (( status & 12 )) && [ "$old_soname" = "$new_soname" ]; then
  echo "$library changes the ABI of $(basename "$baseline" .abi), but keeps the SONAME $new_soname:" >&2
  echo "$report" >&2
  exit 1
fi
echo "ABI of $new_soname against $(basename "$baseline" .abi): $(head -1 <<<"$report")"
