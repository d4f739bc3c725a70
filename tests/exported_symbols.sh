#!/usr/bin/env bash
# Lists what a shared libconval exports, with each name's version node,
# and fails on any name outside its interface or a name of it that is
# missing: the interface is the package's symbols file, the C names of
# <conval/conval_c.h> and the entry points of the typed calls.
# Arguments: the shared library, debian/libconval0.symbols.
set -euo pipefail
library=$1 symbols=$2
# The symbols file's names, demangled where it says (c++), with their nodes.
expected=$(sed -n 's/^ (c++)"\(.*\)" .*/\1/p; s/^ \([^ (*][^ ]*\) .*/\1/p' "$symbols" | sort -u)
# The library's defined dynamic symbols, demangled, with their nodes; a
# node itself is an absolute symbol, which the symbols file writes as
# NODE@NODE.
exported=$(nm -D --defined-only --format=posix "$library" | awk '$2 == "A" {print $1 "@" $1; next} {print $1}' |
  c++filt | sed 's/@@/@/' | sort -u)
if [ "$exported" != "$expected" ]; then
  echo "libconval exports other names than its symbols file lists:" >&2
  diff <(echo "$expected") <(echo "$exported") >&2 || true
  exit 1
fi
echo "$exported"
