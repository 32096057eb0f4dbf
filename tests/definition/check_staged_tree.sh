#!/usr/bin/env bash
# Checks the staged tree of one host release against the release's own rules: the build name,
# where the language files lie, the host libraries beside the host program, and the libraries
# the driver needs.
set -euo pipefail
stage="$1"
release="$2"

# release: build name suffix, generation, language folder (1 from 11)
case "$release" in
  8) suffix=_8 generation=8 folder=0 ;;
  9.0) suffix=_9 generation=9 folder=0 ;;
  9.1) suffix=_32_9 generation=9 folder=0 ;;
  10.0) suffix=_32_10 generation=10 folder=0 ;;
  10.1) suffix=11_32_10 generation=10 folder=0 ;;
  11.0) suffix=13_32_11 generation=11 folder=1 ;;
  11.1) suffix=14_32_11 generation=11 folder=1 ;;
  12) suffix=15_32_12 generation=12 folder=1 ;;
  *) echo "no rules for release $release"; exit 1 ;;
esac
build="tarvo_vk42r63r_en$suffix"
language=""
((folder)) && language="en/"

failures=0
compare() {  # what, expected, actual
  if [[ "$2" != "$3" ]]; then
    echo "FAIL: $1 differ:"
    diff <(echo "$2") <(echo "$3") || true
    failures=$((failures + 1))
  fi
}

# The working file that hosts before 12 keep beside the driver is made at run time, not staged.
compare "staged driver files" \
  "$(printf '%s\n' "$build.vrd" "$language${build}Res.dll" "$language$build.DRC" | sort)" \
  "$(cd "$stage/drivers" && find . -type f ! -name tarvo42R63R.px_ | sed 's#^\./##' | sort)"

host_libraries=$(printf '%s\n' "corra$generation.dll" "morvane$generation.dll" "qv$generation.dll" \
  "qvutil$generation.dll" "vomra$generation.dll" QxImaging.dll)
compare "host libraries" \
  "$(printf '%s\n' "$host_libraries" win32.dll framework.dll color.dll | sort)" \
  "$(cd "$stage" && find . -maxdepth 1 -name '*.dll' | sed 's#^\./##' | sort)"

# The host's libraries the driver names, and nothing of another generation.
needed=$(readelf -d "$stage/drivers/$build.vrd" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
  grep -E '^(corra|morvane|qv|qvutil|vomra)[0-9]+\.dll$|^QxImaging\.dll$' | sort)
compare "host libraries the driver needs" "$(sort <<<"$host_libraries")" "$needed"

((failures == 0)) && echo "staged tree of $release: as its rules say"
((failures == 0))
