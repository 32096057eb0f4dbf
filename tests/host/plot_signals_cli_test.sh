#!/usr/bin/env bash
# What reaches `lindram` from outside while it writes, through the real program: standard
# descriptors it was started without (nothing but printer data in a plot file), a reader that goes
# away and the file-size limit (said, exit 1, the plot file as it was), and a cancel while a write
# waits for a reader that never reads (exit 3 at once, whichever signal).
set -euo pipefail
program="$1"
# shellcheck source=tests/host/cli_test_lib.sh
source "$(dirname "$0")/cli_test_lib.sh"
export LINDRAM_DRIVE_C="$work/c"

exits() {  # status, expected, description
  if (($1 == $2)); then pass; else
    fail "$3: exit $1, not $2"
    cat "$work/err"
  fi
}
# running <pid>: whether the process is there and has not ended (a child not yet waited for).
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ "${stat:0:1}" != Z ]]
}
# until_waiting <pid>: waits until the plot is printing its page (the status window shows, so its
# signal handling is in place) and then waits for its reader (the kernel's wait channel of its
# main thread), or has ended. Where the wait channel never says so, it goes on after a while.
until_waiting() {
  local channel started=$SECONDS
  while ((SECONDS - started < 20)); do
    running "$1" || return 0
    grep -q "Print Spool Status" "$work/err" 2>/dev/null && break
    sleep 0.02
  done
  while ((SECONDS - started < 20)); do
    running "$1" || return 0
    channel=$(cat "/proc/$1/wchan" 2>/dev/null || echo 0)
    [[ "$channel" == *poll* || "$channel" == pipe_write ]] && return 0
    sleep 0.02
  done
}
# ends_within <pid> <seconds> <description>: the exit status of the process in $ended; a failure
# (and SIGKILL) when it is still there after that long.
ends_within() {
  local started=$SECONDS
  while running "$1" && ((SECONDS - started < $2)); do sleep 0.02; done
  if running "$1"; then
    fail "$3: still running after $2 seconds"
    kill -KILL "$1" 2>/dev/null || true
  fi
  ended=0
  wait "$1" || ended=$?
}

# One page of printer data, larger than a pipe holds.
printf 'lindram drawing 1\npage\nline 0 0 100 100\ncolour 255 0 0\nline 0 100 100 0\n' >one.drw
configuration file.cfg "plot-file $windows\\out.pwg"
configuration standard.cfg "port -"
configuration fifo.cfg "port $windows\\fifo"
"$program" plot file.cfg one.drw --progress >/dev/null 2>"$work/err"
cp out.pwg earlier.pwg

# Standard descriptors closed at the start: the plot file holds the printer data alone, the
# progress line and the messages go nowhere.
for closed in ">/dev/null 2>&-" "<&- >&- 2>&-"; do
  rm -f out.pwg
  status=0
  eval '"$program" plot file.cfg one.drw --progress' "$closed" || status=$?
  exits "$status" 0 "a plot started with $closed"
  same out.pwg earlier.pwg "a plot started with $closed"
done

# A reader of standard output that goes away: said, exit 1; the printer data (port "-") and the
# program's own words alike.
set +e
"$program" plot standard.cfg one.drw --no-progress 2>"$work/err" | head -c 10 >/dev/null
status=${PIPESTATUS[0]}
set -e
exits "$status" 1 "port - into head -c 10"
says "the reader of standard output went away" "port - into head -c 10"
# A write end of a FIFO whose reader has gone: the program's own words there are said lost.
mkfifo gone
exec 4<>gone 5>gone 4<&-
status=0
"$program" describe >&5 2>"$work/err" 5>&- || status=$?
exec 5>&-
exits "$status" 1 "lindram describe to a pipe without a reader"
says "lindram: the reader of standard output went away" "describe to a pipe without a reader"

# The file-size limit: said, exit 1; the plot file as it was, no new file left.
status=0
(
  ulimit -f 16
  exec "$program" plot file.cfg one.drw --no-progress
) >/dev/null 2>"$work/err" || status=$?
exits "$status" 1 "a plot past the file-size limit"
says "the file-size limit was reached" "a plot past the file-size limit"
says "keeps what it held before" "a plot past the file-size limit"
same out.pwg earlier.pwg "a plot past the file-size limit"
no_new_files "a plot past the file-size limit"

# A pipe whose reader never reads, as a port and as standard output: a cancelling signal ends the
# waiting plot at once, exit 3, the signal named. The test holds the reader (descriptor 3, not
# handed on), which the plots before fill up; a reader that then goes away ends the plot with
# exit 1, said.
mkfifo fifo
exec 3<>fifo
for entry in "TERM|fifo.cfg" "INT|fifo.cfg" "HUP|fifo.cfg" "TERM|standard.cfg" "gone|fifo.cfg"; do
  IFS='|' read -r signal config <<<"$entry"
  what="SIG$signal to a plot waiting on a pipe ($config)"
  [[ "$signal" == gone ]] && what="the reader of a port going away"
  rm -f "$work/err"  # what the plot before said is no phase of this one
  if [[ "$config" == standard.cfg ]]; then
    "$program" plot "$config" one.drw --progress >fifo 2>"$work/err" 3<&- &
  else
    "$program" plot "$config" one.drw --progress >/dev/null 2>"$work/err" 3<&- &
  fi
  started=$!
  until_waiting "$started"
  if [[ "$signal" == gone ]]; then
    exec 3<&-
  else
    kill -"$signal" "$started" 2>/dev/null || true
  fi
  # Far longer than a cancel takes: only a plot that keeps waiting fails.
  ends_within "$started" 20 "$what"
  if [[ "$signal" == gone ]]; then
    exits "$ended" 1 "$what"
    says "its reader went away" "$what"
    says "port $windows\\fifo" "$what: the port is named"
  else
    exits "$ended" 3 "$what"
    says "cancelled by" "$what"
    says "SIG$signal" "$what: the signal is named"
  fi
done

summary
