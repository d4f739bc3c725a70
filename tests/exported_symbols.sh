#!/usr/bin/env bash
# Lists what a shared libconval exports and fails on any name outside its
# public interface, or on a public name that is missing: the C names of
# <conval/conval_c.h> and the entry points of the typed calls.
# Arguments: the shared library.
set -euo pipefail
expected='conval_cf
conval_from_text
conval_fvin
conval_fvpr
conval_ndec
conval_to_text
conval_vin
conval_vpr
conval::detail::decimals
conval::detail::display
conval::detail::prompt
conval::detail::reply_from_text
conval::detail::text_of'
# Defined dynamic symbols without their version (the version node itself
# is an absolute symbol), demangled, without their parameter lists.
exported=$(nm -D --defined-only --format=posix "$1" | awk '$2 != "A" {print $1}' | sed 's/@.*//' | c++filt |
  sed 's/(.*//' | sort -u)
if [ "$exported" != "$(sort <<<"$expected")" ]; then
  echo "libconval exports other names than its interface:" >&2
  diff <(sort <<<"$expected") <(echo "$exported") >&2 || true
  exit 1
fi
echo "$exported"
