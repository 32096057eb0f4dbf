#!/usr/bin/env bash
# The command line of lindram: help exits 0, a wrong command or option exits 2 with the usage,
# and `lindram plot` without arguments prints the sample sheet into the current folder.
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

passed=0
failed=0
check() {  # expected exit, description, command...
  local expected="$1" what="$2"
  shift 2
  local status=0
  LINDRAM_DRIVE_C="$work/c" "$@" >"$work/out" 2>"$work/err" || status=$?
  if ((status == expected)); then
    passed=$((passed + 1))
  else
    echo "FAIL: $what: exit $status, not $expected"
    cat "$work/out" "$work/err"
    failed=$((failed + 1))
  fi
}
contains() {  # file, text, description
  if grep -qF -- "$2" "$1"; then
    passed=$((passed + 1))
  else
    echo "FAIL: $3: no '$2' in $1"
    failed=$((failed + 1))
  fi
}

check 0 "lindram --help" "$program" --help
contains "$work/out" "lindram plot" "the help names plot"
for command in plot describe configure; do
  check 0 "lindram $command --help" "$program" "$command" --help
  contains "$work/out" "usage: lindram $command" "$command's help"
done
check 2 "no command" "$program"
check 2 "an unknown command" "$program" print
contains "$work/err" "usage:" "the usage follows an unknown command"
check 2 "an unknown option" "$program" plot --colour
contains "$work/err" "usage:" "the usage follows an unknown option"
check 2 "a configuration without a drawing" "$program" plot saved.cfg
check 0 "lindram plot" "$program" plot --no-progress
contains "$work/out" "$work/lindram-sample.pwg" "plot says where it wrote"
if [[ -s "$work/lindram-sample.pwg" ]]; then passed=$((passed + 1)); else
  echo "FAIL: no lindram-sample.pwg"
  failed=$((failed + 1))
fi
check 0 "lindram plot --progress" "$program" plot --progress
contains "$work/err" "Print Spool Status" "the progress line shows the window's title"
echo "$passed passed, $failed failed"
((failed == 0))
