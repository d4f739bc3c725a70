#!/usr/bin/env bash
# Checks the packages that "dpkg-buildpackage -us -uc -b" made: lintian
# finds no error and no warning in them or in the .changes; installed
# together with dpkg they give a working boilertemp, its manual pages and a
# library that pkg-config names with plain flags; the autopkgtest passes on
# this machine (the null testbed); and dpkg -r removes them cleanly.
# Needs root (dpkg), lintian and autopkgtest. Arguments: the .changes file.
set -euo pipefail
changes=$1
dir=$(dirname "$changes")
version=$(sed -n 's/^Version: //p' "$changes")
debs=()
for package in libconval0 libconval-dev boilertemp; do
  debs+=("$dir/${package}_${version}_$(dpkg --print-architecture).deb")
done

lintian --fail-on error,warning "$changes"

dpkg -i "${debs[@]}" >/dev/null
removed=false
remove() {
  $removed || dpkg -r boilertemp libconval-dev libconval0 >/dev/null
  removed=true
}
trap remove EXIT

got=$(echo 100 | /usr/bin/boilertemp)
expected='Boiler Gage Pressure [0 psi] ? Water temperature = 169 degC = 337 degF'
[ "$got" = "$expected" ] || { echo "installed boilertemp printed '$got'" >&2; exit 1; }
man -w boilertemp >/dev/null
man -w 3 vpr >/dev/null
# A /usr install: the flags are plain, with no path back from pkgconfig.
[ "$(pkg-config --variable=prefix conval)" = /usr ] || { echo "conval.pc's prefix is not /usr" >&2; exit 1; }
[ -z "$(pkg-config --cflags conval)" ] || { echo "conval.pc gives '$(pkg-config --cflags conval)'" >&2; exit 1; }

autopkgtest --no-built-binaries "$(dirname "$0")/.." -- null

remove
for path in /usr/bin/boilertemp /usr/include/conval "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libconval.so.0"; do
  [ ! -e "$path" ] || { echo "$path is left after dpkg -r" >&2; exit 1; }
done
echo "packages of $version are lintian-clean, install, work, pass their autopkgtest and remove cleanly"
