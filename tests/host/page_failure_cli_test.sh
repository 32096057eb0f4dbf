#!/usr/bin/env bash
# A page that fails, and the copies spool, through the real program: page 2 of 3 failed by the
# engine at InitPage, BandOut or TerminatePage (exit 1, the page named, the earlier plot file kept
# byte for byte); a spool that cannot be made or written, said with its reason and under its own
# heading, with the page whose first copy went out counted as gone whole; and two plots to ports
# from one folder at once, each sending its own pages whatever the other does to the spool's name.
set -euo pipefail
program="$1"
# shellcheck source=tests/host/cli_test_lib.sh
source "$(dirname "$0")/cli_test_lib.sh"
export LINDRAM_DRIVE_C="$work/c"
unset TARVO_ENGINE_FAIL TARVO_ENGINE_TRACE

printf 'lindram drawing 1\npage\nline 0 0 100 100\npage\nline 0 100 100 0\npage\nline 50 0 50 100\n' \
  >three.drw
printf 'lindram drawing 1\npage\ncolour 255 0 0\nweight 3\nline 10 10 150 250\n' >red.drw
printf 'lindram drawing 1\npage\ncolour 0 0 255\nweight 1\nline 150 10 10 250\n' >blue.drw

# Page 2 of 3 fails in the engine. Its BandOut calls follow those of page 1, whose number a
# trace of one page gives.
configuration file.cfg "plot-file $windows\\out.pwg"
plot file.cfg red.drw 0 "one page, traced" TARVO_ENGINE_TRACE="$work/trace.txt"
bands=$(grep -c $'^call\tBandOut' trace.txt)
plot file.cfg three.drw 0 "three pages"
cp out.pwg earlier.pwg
for failure in "InitPage#2=-15" "BandOut#$((bands + 1))=-15" "TerminatePage#2=-15"; do
  plot file.cfg three.drw 1 "$failure" TARVO_ENGINE_FAIL="$failure"
  says "detail: Spooler Error" "the engine's reason for $failure"
  says "page 2 failed while it was encoded for the printer" "the failed page named for $failure"
  says "keeps what it held before" "the earlier plot kept after $failure"
  says "(1 of 3 printed before it)" "what was printed before $failure"
  same out.pwg earlier.pwg "$failure"
done

# A spool that cannot be made stops the page before anything is sent; one that cannot be written
# (a file size limit, its signal ignored) sends the first copy only. Both say the spool's path
# and the system's reason, not under the heading of a library that did not load.
ln -s /dev/null port
configuration port.cfg "port $windows\\port" "copies 2"
mkdir tarvo.cpy
plot port.cfg red.drw 1 "a folder at the spool's name"
says "error 114: Failure opening temporary file" "a spool that cannot be made"
says "detail: tarvo.cpy: Access is denied." "a spool that cannot be made"
says "nothing was sent to port" "a spool that cannot be made"
rmdir tarvo.cpy
status=0
(
  trap '' XFSZ
  ulimit -f 16
  exec env LINDRAM_DRIVE_C="$work/c" "$program" plot port.cfg red.drw --no-progress
) >"$work/out" 2>"$work/err" || status=$?
if ((status == 1)); then pass; else fail "a spool over the file size limit: exit $status, not 1"; fi
says "error 110: Image Engine store file failure" "a spool that cannot be written"
says "detail: tarvo.cpy: The file size exceeds the limit allowed and cannot be saved. (1 of 2 copies went out whole)" \
  "a spool that cannot be written"
says "1 page of 1 had gone to port $windows\\port" "the first copy counted as gone whole"
if grep -q "DLL load failure" "$work/err"; then fail "a spool failure said as a DLL load failure"; else
  pass
fi
rm -f tarvo.cpy

# Two plots from one folder at once, each to its own port with two copies: their spools share the
# name tarvo.cpy, and each port gets its own pages, as a plot alone sends them.
configuration red.cfg "port $windows\\red.prn" "copies 2"
configuration blue.cfg "port $windows\\blue.prn" "copies 2"
plot red.cfg red.drw 0 "the red page alone"
mv red.prn red-alone.prn
plot blue.cfg blue.drw 0 "the blue page alone"
mv blue.prn blue-alone.prn
for round in 1 2 3 4; do
  env LINDRAM_DRIVE_C="$work/c" "$program" plot red.cfg red.drw --no-progress >red.out 2>&1 &
  red=$!
  env LINDRAM_DRIVE_C="$work/c" "$program" plot blue.cfg blue.drw --no-progress >blue.out 2>&1 &
  blue=$!
  red_status=0
  blue_status=0
  wait "$red" || red_status=$?
  wait "$blue" || blue_status=$?
  if ((red_status == 0 && blue_status == 0)); then pass; else
    fail "two plots at once, round $round: exit $red_status and $blue_status"
    cat red.out blue.out
  fi
  same red.prn red-alone.prn "two plots at once, round $round: the red port"
  same blue.prn blue-alone.prn "two plots at once, round $round: the blue port"
done

summary
