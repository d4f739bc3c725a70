#!/usr/bin/env bash
# Checks a built program or shared library for what Debian's hardening
# flags give: full RELRO (a GNU_RELRO segment and immediate binding), a
# position-independent executable, the stack protector (its canary check,
# or, in code where no function needed one, the flag in every compilation
# unit's record of its options) and fortified C library calls.
# Arguments: the files to check.
set -euo pipefail
status=0
fail() { echo "$1: $2" >&2; status=1; }
for file in "$@"; do
  dynamic=$(readelf -dW "$file")
  grep -q 'GNU_RELRO' <(readelf -lW "$file") || fail "$file" "no GNU_RELRO segment"
  grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$file" "no immediate binding (-z now)"
  if [[ $(readelf -hW "$file") == *"EXEC (Executable file)"* ]]; then
    fail "$file" "not position-independent"
  fi
  symbols=$(readelf --dyn-syms -W "$file")
  if ! grep -q '__stack_chk_fail' <<<"$symbols"; then
    producers=$(readelf --debug-dump=info "$file" 2>/dev/null | grep 'DW_AT_producer' || true)
    if [ -z "$producers" ] || grep -qv -- '-fstack-protector-strong' <<<"$producers"; then
      fail "$file" "no stack protector (__stack_chk_fail, or -fstack-protector-strong in every unit)"
    fi
  fi
  grep -Eq '__[a-z]+_chk@' <<<"$symbols" || fail "$file" "no fortified calls (__*_chk)"
done
exit $status
