#!/usr/bin/env bash
# Makes de_DE.UTF-8, a locale whose decimal point is a comma, in the given
# directory, for the locale tests to find through LOCPATH on a machine that
# has none installed. Without the locale sources (Debian's package locales)
# it says so and the tests skip themselves.
set -u
dir=$1
mkdir -p "$dir"
# -c: keep the locale despite warnings about its sources.
localedef -c -i de_DE -f UTF-8 "$dir/de_DE.UTF-8" 2>/dev/null
if [ ! -e "$dir/de_DE.UTF-8/LC_NUMERIC" ]; then
  echo "no locale sources for de_DE (Debian: locales): the comma-locale tests will be skipped"
fi
exit 0
