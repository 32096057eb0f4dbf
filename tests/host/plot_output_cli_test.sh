#!/usr/bin/env bash
# Where `lindram plot` sends its pages, and what it leaves when that fails, through the real
# program: every page and copy of a plot in one stream, a plot file or port that cannot be
# opened refused before anything is drawn, a failed or cancelled plot leaving no partial plot
# file, and the copies spool never written through a link.
set -euo pipefail
program="$1"
pwg_pages="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
windows="Z:${work//\//\\}"

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
configuration() {  # name, lines...
  local name="$1"
  shift
  printf 'lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\n' >"$name"
  printf '%s\n' "$@" >>"$name"
}
# plot <configuration> <expected exit> <description> [environment...]
plot() {
  local config="$1" expected="$2" what="$3"
  shift 3
  local status=0
  env LINDRAM_DRIVE_C="$work/c" "$@" "$program" plot "$config" two.drw --no-progress \
    >"$work/out" 2>"$work/err" || status=$?
  if ((status == expected)); then pass; else
    fail "$what: exit $status, not $expected"
    cat "$work/out" "$work/err"
  fi
}
says() {  # text, description
  if grep -qF -- "$1" "$work/err"; then pass; else
    fail "$2: no '$1' in the messages:"
    cat "$work/err"
  fi
}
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

printf 'lindram drawing 1\npage\nline 0 0 100 100\npage\ncolour 255 0 0\nline 0 100 100 0\n' \
  >two.drw

# Every page and copy of a plot follow each other in one stream.
configuration file.cfg "plot-file $windows\\out.pwg" "copies 2"
plot file.cfg 0 "two pages to a plot file"
streams out.pwg 2 "two pages to a named file, one copy each"
configuration port.cfg "port $windows\\port.prn" "copies 2"
plot port.cfg 0 "two pages with two copies to a port"
streams port.prn 4 "two pages with two copies to a port"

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
  plot bad.cfg 1 "plot file $target"
  says "cannot open the plot file $target" "the plot file is named"
  says_one_of "$reason${other_reason:+|$other_reason}" "the system's reason for $target"
  absent "$left" "an unusable plot file $target"
  if grep -q "error 104" "$work/err"; then fail "$target: the driver ran a page"; else pass; fi
done
configuration bad.cfg "port $windows\\missing\\port.prn"
plot bad.cfg 1 "a port in a missing folder"
says "cannot open port $windows\\missing\\port.prn" "the port is named"

# A failed page: exit 1 with the engine's reason; the partial plot file is removed and the
# message says what had been printed. A port keeps what went to it.
cases=(
  "InitJob=-15|Spooler Error"
  "BandOut#2=-15|Spooler Error"
  "TerminatePage=-15|Spooler Error"
  "DestroyJob=-5|Incorrect handle used."
)
for entry in "${cases[@]}"; do
  IFS='|' read -r failure reason <<<"$entry"
  plot file.cfg 1 "$failure" TARVO_ENGINE_FAIL="$failure"
  says "$reason" "the engine's reason for $failure"
  says "the plot file $windows\\out.pwg" "the removed plot file is named after $failure"
  says "nothing printed before it" "what was printed before $failure"
  absent out.pwg "$failure"
done
# A disk that fills up: the written part of the plot is removed; a device is never removed.
if [[ -w /dev/full ]]; then
  configuration full.cfg "port Z:\\dev\\full"
  plot full.cfg 1 "a full disk"
  says "No space left on device" "the reason of a full disk"
  configuration full.cfg "plot-file Z:\\dev\\full"
  plot full.cfg 1 "a full disk as plot file"
  if [[ -c /dev/full ]]; then pass; else fail "/dev/full was removed"; fi
fi

# The copies spool is never written through a link planted at its name.
echo "precious" >victim
rm -f tarvo.cpy port.prn
ln -s "$work/victim" tarvo.cpy
configuration port.cfg "port $windows\\port.prn" "copies 2"
plot port.cfg 1 "a link named tarvo.cpy"
says "tarvo.cpy: The create operation stopped after reaching a symbolic link." \
  "the spool's name and the reason"
if [[ "$(cat victim)" == "precious" ]]; then pass; else fail "the link's target was written"; fi
if [[ ! -s port.prn ]]; then pass; else fail "a page went out without its copies"; fi
rm tarvo.cpy

echo "$passed passed, $failed failed"
((failed == 0))
