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

ends_whole() {  # file, description: the last line ends a sentence
  if [[ "$(tail -n 1 "$1")" == *. ]]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $2 ends in the middle: '$(tail -n 1 "$1")'"
    failed=$((failed + 1))
  fi
}

check 0 "lindram --help" "$program" --help
contains "$work/out" "lindram plot" "the help names plot"
ends_whole "$work/out" "lindram --help"
for command in plot describe configure; do
  check 0 "lindram $command --help" "$program" "$command" --help
  contains "$work/out" "usage: lindram $command" "$command's help"
  ends_whole "$work/out" "lindram $command --help"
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
# A standard tool reads the plot: cups-filters' rastertopdf makes a PDF of it.
rastertopdf=/usr/lib/cups/filter/rastertopdf
if [[ -x "$rastertopdf" ]]; then
  if "$rastertopdf" 1 user sample 1 "" "$work/lindram-sample.pwg" >"$work/sample.pdf" 2>/dev/null &&
    [[ "$(head -c 5 "$work/sample.pdf")" == "%PDF-" ]]; then
    passed=$((passed + 1))
  else
    echo "FAIL: rastertopdf does not read the plot"
    failed=$((failed + 1))
  fi
else
  echo "(no $rastertopdf: the PDF conversion is not checked)"
fi
check 0 "lindram plot --progress" "$program" plot --progress
contains "$work/err" "Print Spool Status" "the progress line shows the window's title"
contains "$work/err" "Drawing page 1 of 1  100%" "the progress line shows the page drawn"

# While a page is drawn, the line shows which page of how many and the share of its commands
# drawn; without the line, nothing.
printf 'lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\nplot-file Z:%s\\two.pwg\n' \
  "${work//\//\\}" >"$work/two.cfg"
awk 'BEGIN { print "lindram drawing 1"; for (p = 0; p < 2; p++) { print "page";
  for (i = 0; i < 300; i++) printf "line %d 0 %d 100\n", i % 200, (i * 7) % 200 } }' >"$work/two.drw"
check 0 "lindram plot --progress, two pages" "$program" plot "$work/two.cfg" "$work/two.drw" --progress
for shown in "Drawing page 1 of 2  0%" "Drawing page 1 of 2  100%" "Drawing page 2 of 2  0%" \
  "Drawing page 2 of 2  100%"; do
  contains "$work/err" "$shown" "the progress line while drawing"
done
check 0 "lindram plot --no-progress, two pages" "$program" plot "$work/two.cfg" "$work/two.drw" --no-progress
if ! grep -q "Drawing page" "$work/err"; then passed=$((passed + 1)); else
  echo "FAIL: --no-progress shows the drawing progress"
  failed=$((failed + 1))
fi

# Printer data to standard output (the port "-"): what the host says goes to standard error.
printf 'lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\nport -\n' >"$work/stdout.cfg"
printf 'lindram drawing 1\npage\nline 0 0 100 100\n' >"$work/small.drw"
check 0 "lindram plot to standard output" "$program" plot "$work/stdout.cfg" "$work/small.drw"
if [[ "$(head -c 4 "$work/out")" == "RaS2" ]] && ! grep -aq "printed" "$work/out"; then
  passed=$((passed + 1))
else
  echo "FAIL: standard output holds more than the printer data"
  failed=$((failed + 1))
fi
contains "$work/err" "printed 1 page to port -" "the host speaks on standard error"

# Ctrl-C while a large page is drawn (some 30 s of drawing here): the page ends
# as a cancel ends it, nothing is sent.
cat >"$work/a0.cfg" <<CONFIG
lindram-host-configuration 1
model-class 2
media-size A0_Roll_Paper_Portrait
res-color-mem 4
plot-file Z:${work//\//\\}\\a0.pwg
CONFIG
awk 'BEGIN { print "lindram drawing 1"; print "page"; print "weight 2";
  for (i = 0; i < 4000; i++) printf "line %d %d %d %d\n", i % 800, (i * 7) % 1100, (i * 13) % 800, (i * 3) % 1100 }' \
  >"$work/a0.drw"
status=0
LINDRAM_DRIVE_C="$work/c" "$program" plot "$work/a0.cfg" "$work/a0.drw" --progress \
  >"$work/out" 2>"$work/err" &
pid=$!
# Ctrl-C once the page is being drawn: the host answers it from then on, however slowly it
# started (a shell starts a background job with the interrupt ignored until the host takes it).
for ((i = 0; i < 1200; i++)); do
  grep -q "Drawing page" "$work/err" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -INT "$pid" 2>/dev/null || true
wait "$pid" || status=$?
if ((status == 3)) && grep -q cancelled "$work/err"; then passed=$((passed + 1)); else
  echo "FAIL: Ctrl-C: exit $status"
  cat "$work/out" "$work/err"
  failed=$((failed + 1))
fi
if [[ ! -s "$work/a0.pwg" ]]; then passed=$((passed + 1)); else
  echo "FAIL: a cancelled page sent printer data"
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
((failed == 0))
