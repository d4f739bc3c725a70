#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, then builds programs
# against it as other projects would: C++ through find_package and through
# pkg-config, C through pkg-config (with --static for a static library)
# and from a CMake project in C alone through find_package, and the same C
# project embedding the source tree; and checks what each prints.
# Arguments: the build tree, the C++ compiler, the compiler flags.
set -euo pipefail
build=$1 cxx=$2 flags=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The C compiler of the same family as the C++ one.
case $cxx in
  *clang++) cc=${cxx%++} ;;
  *g++) cc=${cxx%++}cc ;;
  *) cc=cc ;;
esac

cmake --install "$build" --prefix "$work/prefix" >/dev/null
libdir=$(dirname "$(find "$work/prefix" -name conval.pc)")/..
libdir=$(cd "$libdir" && pwd)
if [ -e "$libdir/libconval.so" ]; then kind=shared static_flag=; else kind=static static_flag=--static; fi
export LD_LIBRARY_PATH=$libdir PKG_CONFIG_PATH=$libdir/pkgconfig
# The .pc file names the prefix it was installed under, plainly.
grep -qx "prefix=$work/prefix" "$libdir/pkgconfig/conval.pc" || { echo "conval.pc does not name the prefix it was installed under" >&2; exit 1; }

check() {
  local got
  got=$(printf '42\n' | "$1")
  if [ "$got" != "$2" ]; then
    echo "$3 ($kind): expected '$2', got '$got'" >&2
    exit 1
  fi
}
expected='Count [1,234,567] ? Count = 42
Name = boiler 2
1 the text names a string, not a double: the "s" of "m/s" makes it one'
c_expected='Count [1,234,567] ? Count = 42
[    42] 1
Count = 42
1'

cmake -S "$here" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$work/cmake" >/dev/null
check "$work/cmake/consumer" "$expected" "find_package"

# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++20 $flags "$here/main.cpp" -o "$work/pkgconfig-consumer" $(pkg-config --cflags --libs conval)
check "$work/pkgconfig-consumer" "$expected" "pkg-config"

# shellcheck disable=SC2046,SC2086
"$cc" -std=c17 -Wall -Wextra -Wpedantic $flags "$here/app.c" -o "$work/c-consumer" \
  $(pkg-config $static_flag --cflags --libs conval)
check "$work/c-consumer" "$c_expected" "C"

# A project in C alone: no C++ compiler is enabled, and the exported target
# brings what a C link of the library needs.
cmake -S "$here/c_project" -B "$work/c-project" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$flags" >/dev/null
cmake --build "$work/c-project" >/dev/null
check "$work/c-project/c_consumer" "$c_expected" "C project, find_package"

cmake -S "$here/c_project" -B "$work/c-embedded" -DCONVAL_SOURCE_DIR="$here/../.." \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DBUILD_SHARED_LIBS="$([ $kind = shared ] && echo ON || echo OFF)" >/dev/null
cmake --build "$work/c-embedded" >/dev/null
check "$work/c-embedded/c_consumer" "$c_expected" "C project, add_subdirectory"

for page in man1/boilertemp.1.gz man3/conval.3.gz man3/cf.3.gz man3/ndec.3.gz man3/vpr.3.gz man3/vin.3.gz man3/to_text.3.gz man3/from_text.3.gz man3/ask.3.gz man3/ask_from_text.3.gz man3/refusal.3.gz; do
  test -f "$work/prefix/share/man/$page" || { echo "missing $page" >&2; exit 1; }
done
test -x "$work/prefix/bin/boilertemp" || { echo "missing bin/boilertemp" >&2; exit 1; }
echo "installed $kind library works through find_package, pkg-config, from C and from a C project"
