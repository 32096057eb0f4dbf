#!/usr/bin/env bash
# Where `lindram plot` sends its pages, and what it leaves when that fails, through the real
# program: every page and copy of a plot in one stream, a plot file or port that cannot be
# opened refused before anything is drawn, a plot file replaced whole (a failed, cancelled or
# killed plot, or two at once, never leave a partial one; its permissions and a link at its name
# stay), SIGTERM, SIGHUP and SIGQUIT cancelling as Ctrl-C does, and the copies spool made anew,
# never written through a link.
set -euo pipefail
program="$1"
pwg_pages="$2"
# shellcheck source=tests/host/cli_test_lib.sh
source "$(dirname "$0")/cli_test_lib.sh"
export LINDRAM_DRIVE_C="$work/c"

says_one_of() {  # extended pattern, description
  if grep -qE -- "$1" "$work/err"; then pass; else
    fail "$2: no '$1' in the messages:"
    cat "$work/err"
  fi
}
streams() {  # file, expected number of page streams, description
  local count=0
  [[ -s "$1" ]] && count=$("$pwg_pages" "$1" | wc -l)
  if ((count == $2)); then pass; else fail "$3: $count page streams in $1, not $2"; fi
}
absent() {  # file, description
  if [[ ! -e "$1" ]]; then pass; else fail "$2: $1 was left behind"; fi
}
mode_is() {  # file, octal mode, description
  local mode
  mode=$(stat -c %a "$1")
  if [[ "$mode" == "$2" ]]; then pass; else fail "$3: $1 has mode $mode, not $2"; fi
}

printf 'lindram drawing 1\npage\nline 0 0 100 100\npage\ncolour 255 0 0\nline 0 100 100 0\n' \
  >two.drw

# Every page and copy of a plot follow each other in one stream.
configuration file.cfg "plot-file $windows\\out.pwg" "copies 2"
plot file.cfg two.drw 0 "two pages to a plot file"
streams out.pwg 2 "two pages to a named file, one copy each"
configuration port.cfg "port $windows\\port.prn" "copies 2"
plot port.cfg two.drw 0 "two pages with two copies to a port"
streams port.prn 4 "two pages with two copies to a port"
cp port.prn port-earlier.prn

# A plot file or port that cannot be opened: refused with its name and the system's reason (one
# of two where systems differ), before anything is drawn or sent. Root writes into folders
# without write permission; /sys refuses new files even to root.
mkdir folder
cases=(
  "$windows\\missing\\out.pwg|No such file or directory||$work/missing"
  "$windows\\folder|Is a directory||$work/folder/out.pwg"
  "Q:\\out.pwg|no such drive||$work/out.pwg"
  "Z:\\sys\\out.pwg|Permission denied|Read-only file system|/sys/out.pwg"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r target reason other_reason left <<<"$entry"
  rm -f out.pwg
  configuration bad.cfg "plot-file $target"
  plot bad.cfg two.drw 1 "plot file $target"
  says "cannot open the plot file $target" "the plot file is named"
  says_one_of "$reason${other_reason:+|$other_reason}" "the system's reason for $target"
  absent "$left" "an unusable plot file $target"
  if grep -q "error 104" "$work/err"; then fail "$target: the driver ran a page"; else pass; fi
done
configuration bad.cfg "port $windows\\missing\\port.prn"
plot bad.cfg two.drw 1 "a port in a missing folder"
says "cannot open port $windows\\missing\\port.prn" "the port is named"

# A plot file is replaced whole, with the permissions of the file it replaces, or those a new
# file gets; a link at its name stays a link, and the file it leads to is replaced.
plot file.cfg two.drw 0 "two pages to a plot file"
cp out.pwg earlier.pwg
no_new_files "a plot that succeeded"
chmod 640 out.pwg
plot file.cfg two.drw 0 "a plot over a plot file with its own permissions"
mode_is out.pwg 640 "a plot over a plot file"
rm out.pwg
saved_umask=$(umask)
umask 027
plot file.cfg two.drw 0 "a plot to a new plot file"
umask "$saved_umask"
mode_is out.pwg 640 "a new plot file, made under umask 027"
mkdir real
cp earlier.pwg real/out.pwg
ln -s real/out.pwg link.pwg
configuration link.cfg "plot-file $windows\\link.pwg" "copies 2"
plot link.cfg two.drw 0 "a plot file that is a link"
if [[ -L link.pwg ]]; then pass; else fail "the link at the plot file's name was replaced"; fi
same real/out.pwg earlier.pwg "the file a link leads to"
no_new_files "a plot through a link"

# A failed page: exit 1 with the engine's reason; the plot file keeps the earlier plot byte for
# byte, this plot's new file is removed, and the message says what had been printed. A port
# keeps what went to it.
cp earlier.pwg out.pwg
cases=(
  "InitJob=-15|Spooler Error"
  "BandOut#2=-15|Spooler Error"
  "TerminatePage=-15|Spooler Error"
  "DestroyJob=-5|Incorrect handle used."
)
for entry in "${cases[@]}"; do
  IFS='|' read -r failure reason <<<"$entry"
  plot file.cfg two.drw 1 "$failure" TARVO_ENGINE_FAIL="$failure"
  says "$reason" "the engine's reason for $failure"
  says "the plot file $windows\\out.pwg" "the plot file is named after $failure"
  says "keeps what it held before" "the earlier plot kept after $failure"
  says "nothing printed before it" "what was printed before $failure"
  same out.pwg earlier.pwg "$failure"
  no_new_files "$failure"
done
rm out.pwg
plot file.cfg two.drw 1 "a failed plot to a new name" TARVO_ENGINE_FAIL="InitJob=-15"
says "nothing was written to the plot file $windows\\out.pwg" "a failed plot to a new name"
absent out.pwg "a failed plot to a new name"
no_new_files "a failed plot to a new name"

# A disk that fills up: the plot fails with the system's reason. A device at the plot file's name
# takes the data as it comes, and is never removed or replaced.
if [[ -w /dev/full ]]; then
  configuration full.cfg "port Z:\\dev\\full"
  plot full.cfg two.drw 1 "a full disk"
  says "No space left on device" "the reason of a full disk"
  configuration full.cfg "plot-file Z:\\dev\\full"
  plot full.cfg two.drw 1 "a full disk as plot file"
  if [[ -c /dev/full ]]; then pass; else fail "/dev/full was removed"; fi
fi

# The copies spool is made anew: a link at its name, symbolic or hard, goes (never what it leads
# to), and what the linked file holds stays.
echo "precious" >victim
configuration port.cfg "port $windows\\port.prn" "copies 2"
for link in "ln -s $work/victim" "ln $work/victim"; do
  rm -f tarvo.cpy port.prn
  $link tarvo.cpy
  plot port.cfg two.drw 0 "a link named tarvo.cpy ($link)"
  if [[ "$(cat victim)" == "precious" ]]; then pass; else fail "$link: the linked file was written"; fi
  if [[ -f tarvo.cpy && ! -L tarvo.cpy && "$(stat -c %h tarvo.cpy)" == 1 ]]; then pass; else
    fail "$link: the spool is not a file of its own"
  fi
  same port.prn port-earlier.prn "two pages with two copies past a link named tarvo.cpy ($link)"
done
rm tarvo.cpy

# A large page, slow enough to be caught while it is drawn and while it is printed.
cat >a0.cfg <<CONFIG
lindram-host-configuration 1
model-class 2
media-size A0_Roll_Paper_Portrait
res-color-mem 4
plot-file $windows\\a0.pwg
CONFIG
awk 'BEGIN { print "lindram drawing 1"; print "page"; print "weight 2";
  for (i = 0; i < 400; i++) printf "line %d %d %d %d\n", i % 800, (i * 7) % 1100, (i * 13) % 800, (i * 3) % 1100 }' \
  >a0.drw
start a0.cfg a0.drw a0
status=0
wait "$started" || status=$?
if ((status == 0)); then pass; else fail "the large page: exit $status"; fi
cp a0.pwg a0-earlier.pwg

# SIGTERM and SIGHUP while the page is drawn (the driver then cancels it before it is printed:
# no status window shows) and while it is printed, SIGQUIT (which a shell starts a background job
# with ignored) while it is drawn, and Ctrl-C while it is printed (the command line's test has it
# while the page is drawn): exit 3, the signal named, the plot file as it was, and no new file
# left.
drawing="Drawing page"
printing="Print Spool Status"
for entry in "TERM|$drawing" "HUP|$drawing" "QUIT|$drawing" "TERM|$printing" "HUP|$printing" \
  "INT|$printing"; do
  IFS='|' read -r signal phase <<<"$entry"
  what="SIG$signal while \"$phase\" shows"
  start a0.cfg a0.drw cancel
  until_seen "$phase" "$work/cancel.err" "$started"
  kill -"$signal" "$started" 2>/dev/null || true
  status=0
  wait "$started" || status=$?
  if ((status == 3)); then pass; else fail "$what: exit $status, not 3"; fi
  cp "$work/cancel.err" "$work/err"
  says "cancelled by" "$what"
  says "SIG$signal" "$what: the signal is named"
  says "keeps what it held before" "$what: the earlier plot is kept"
  if [[ "$phase" == "$drawing" ]]; then
    if grep -q "$printing" "$work/err"; then fail "$what: the page was printed"; else pass; fi
  else
    says "$printing" "$what: the page was being printed"
  fi
  same a0.pwg a0-earlier.pwg "$what"
  no_new_files "$what"
done

# A killed plot (SIGKILL cannot be caught) leaves the plot file whole and its new file named for
# what it is.
start a0.cfg a0.drw killed
until_seen "$drawing" "$work/killed.err" "$started"
kill -KILL "$started" 2>/dev/null || true
wait "$started" 2>/dev/null || true
same a0.pwg a0-earlier.pwg "a killed plot"
left=(a0.pwg.partial-??????)
if [[ -f "${left[0]}" ]]; then pass; else fail "a killed plot left no new file named for it"; fi
rm -f a0.pwg.partial-*

# Two plots into one plot file at once: each writes its own new file, and the plot file always
# holds one of them whole, the last to end at the end. The large one starts first; the small one
# starts once the large one's new file is there, and ends long before it.
configuration small.cfg "plot-file $windows\\a0.pwg" "copies 2"
start a0.cfg a0.drw large
until_seen "$drawing" "$work/large.err" "$started"
large=$started
start small.cfg two.drw small
small_status=0
wait "$started" || small_status=$?
cp a0.pwg snapshot.pwg
if kill -0 "$large" 2>/dev/null; then
  same snapshot.pwg earlier.pwg "two plots at once: the first to end"
else
  fail "the large plot ended before the small one: they did not overlap"
fi
large_status=0
wait "$large" || large_status=$?
if ((small_status == 0 && large_status == 0)); then pass; else
  fail "two plots at once: exit $small_status and $large_status"
fi
for name in small large; do
  if grep -q "printed 1 page\|printed 2 pages" "$work/$name.out"; then pass; else
    fail "two plots at once: the $name one says $(cat "$work/$name.out" "$work/$name.err")"
  fi
done
same a0.pwg a0-earlier.pwg "two plots at once: the last to end"
no_new_files "two plots at once"

summary
