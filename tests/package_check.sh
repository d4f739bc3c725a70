#!/usr/bin/env bash
# Checks the .deb that "cmake --workflow --preset package" made: lintian
# finds no error in it, and installed with dpkg it gives a working
# boilertemp, its manual pages and the library; then it is removed again.
# Needs root (dpkg) and lintian. Arguments: the .deb.
set -euo pipefail
deb=$1
lintian --fail-on error "$deb"
dpkg -i "$deb" >/dev/null
trap 'dpkg -r boilertemp >/dev/null' EXIT
got=$(echo 100 | /usr/bin/boilertemp)
expected='Boiler Gage Pressure [0 psi] ? Water temperature = 169 degC = 337 degF'
[ "$got" = "$expected" ] || { echo "installed boilertemp printed '$got'" >&2; exit 1; }
man -w boilertemp >/dev/null
man -w 3 vpr >/dev/null
pkg-config --exists conval
echo "package $(basename "$deb") is lintian-clean and installs a working boilertemp"
