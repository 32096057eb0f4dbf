# shellcheck shell=bash disable=SC2034,SC2154 # set here for the test, or by it
# What the shell tests of `lindram` share, sourced by each from its own folder after
# `set -euo pipefail` and `program=` (the program under test):
#   source "$(dirname "$0")/cli_test_lib.sh"
# It makes a work folder, removed at the end (a test with more to undo sets its own trap
# afterwards), and makes it the current folder; `windows` is its Windows name on drive Z:. Checks
# count into `passed` and `failed`, and the test ends with `summary`, which fails when one did.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit
windows="Z:${work//\//\\}"

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
summary() {
  echo "$passed passed, $failed failed"
  ((failed == 0))
}

configuration() {  # name, lines...
  local name="$1"
  shift
  printf 'lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\n' >"$name"
  printf '%s\n' "$@" >>"$name"
}
# plot <configuration> <drawing> <expected exit> <description> [environment...]: its messages
# in $work/out and $work/err.
plot() {
  local config="$1" drawing="$2" expected="$3" what="$4"
  shift 4
  local status=0
  env "$@" "$program" plot "$config" "$drawing" --no-progress >"$work/out" 2>"$work/err" ||
    status=$?
  if ((status == expected)); then pass; else
    fail "$what: exit $status, not $expected"
    cat "$work/out" "$work/err"
  fi
}
# start <configuration> <drawing> <name>: plots in the background with the progress line, its
# messages in <name>.out and <name>.err; the process id in $started.
start() {
  rm -f "$work/$3.out" "$work/$3.err"  # what an earlier plot said is no phase of this one
  "$program" plot "$1" "$2" --progress >"$work/$3.out" 2>"$work/$3.err" &
  started=$!
}
# until_seen <pattern> <file> <pid>: waits until the file holds the pattern (a phase of the
# plot), or the process has ended.
until_seen() {
  for ((i = 0; i < 6000; i++)); do
    grep -qE -- "$1" "$2" 2>/dev/null && return 0
    kill -0 "$3" 2>/dev/null || return 0
    sleep 0.02
  done
}

says() {  # text, description: in the messages of the last run
  if grep -qF -- "$1" "$work/err"; then pass; else
    fail "$2: no '$1' in the messages:"
    cat "$work/err"
  fi
}
same() {  # file, the copy it must equal byte for byte, description
  if cmp -s "$1" "$2"; then pass; else fail "$3: $1 is not what it should be"; fi
}
no_new_files() {  # description: no new plot file left anywhere in the work folder
  local left
  left=$(find "$work" -name '*.partial-*')
  if [[ -z "$left" ]]; then pass; else fail "$1: new files left behind: $left"; fi
}
