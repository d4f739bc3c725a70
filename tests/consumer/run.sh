#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, then builds the consumer
# program against it twice, through find_package and through pkg-config, and
# checks what each prints.
# Arguments: the build tree, the C++ compiler, the compiler flags.
set -euo pipefail
build=$1 cxx=$2 flags=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
expected='Count [1,234,567] ? Count = 42'

check() {
  local got
  got=$(printf '42\n' | "$1")
  if [ "$got" != "$expected" ]; then
    echo "$2: expected '$expected', got '$got'" >&2
    exit 1
  fi
}

cmake -S "$here" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$work/cmake" >/dev/null
check "$work/cmake/consumer" "find_package"

libdir=$(dirname "$(find "$work/prefix" -name conval.pc)")
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++20 $flags "$here/main.cpp" -o "$work/pkgconfig-consumer" \
  $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs conval)
check "$work/pkgconfig-consumer" "pkg-config"

for page in man1/boilertemp.1 man3/conval.3; do
  test -f "$work/prefix/share/man/$page" || { echo "missing $page" >&2; exit 1; }
done
test -x "$work/prefix/bin/boilertemp" || { echo "missing bin/boilertemp" >&2; exit 1; }
echo "installed package works through find_package and pkg-config"
