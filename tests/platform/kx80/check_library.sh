#!/usr/bin/env bash
# Checks that KX80.dll needs no imaging library and exports only the KX80 classes.
set -euo pipefail
library="$1"
failures=0
if readelf -d "$library" | grep -q 'NEEDED.*QxImaging'; then
  echo "FAIL: $library needs QxImaging.dll"
  failures=$((failures + 1))
fi
foreign=$(nm -DC --defined-only "$library" | awk '{ $1 = ""; $2 = ""; print }' |
  sed 's/^ *//' | grep -v '^KX80::' || true)
if [[ -n "$foreign" ]]; then
  echo "FAIL: $library exports more than its own classes:"
  echo "$foreign"
  failures=$((failures + 1))
fi
if ! nm -DC --defined-only "$library" | grep -q 'KX80::Image::create('; then
  echo "FAIL: $library does not export KX80::Image::create"
  failures=$((failures + 1))
fi
((failures == 0)) && echo "$library stands alone"
((failures == 0))
