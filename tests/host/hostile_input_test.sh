#!/usr/bin/env bash
# Outside inputs lindram refuses: each case exits 1 (3 where the user's commands ran out and the
# dialog was cancelled; a script with a refused line exits 1 as well) with a message naming the setting or file and the cause, in bounded time,
# and writes nothing; plus drive C: paths found in any letter case.
set -euo pipefail
program="$1"
release="$2"
unset LINDRAM_DRIVE_C TARVO_ENGINE_FAIL
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

passed=0
failed=0
fail() {
  echo "FAIL: $1"
  cat "$work/out" "$work/err"
  failed=$((failed + 1))
}
# expected exit, what, text the output must hold (standard output and error), command...
# The command runs with drive C: at $work/c unless LINDRAM_DRIVE_C is already given.
check() {
  local expected="$1" what="$2" text="$3"
  shift 3
  local status=0
  LINDRAM_DRIVE_C="${LINDRAM_DRIVE_C:-$work/c}" timeout 60 "$@" >"$work/out" 2>"$work/err" ||
    status=$?
  if ((status != expected)); then
    fail "$what: exit $status, not $expected"
  elif ! grep -aqF -- "$text" "$work/out" "$work/err"; then
    fail "$what: no '$text' in the output"
  elif grep -aqP '\x00' "$work/out" "$work/err"; then
    fail "$what: a raw zero byte in the output"
  else
    passed=$((passed + 1))
  fi
}
nothing_at() {  # path, what
  if [[ -s "$1" ]]; then
    echo "FAIL: $2: $1 was written"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

windows_work="Z:${work//\//\\}"
printf 'lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\nplot-file %s\\out.pwg\n' \
  "$windows_work" >plot.cfg
printf 'lindram drawing 1\npage\nline 0 0 100 100\n' >small.drw

# Drive C: that cannot be used.
touch a_file
long_name=$(printf 'x%.0s' {1..5000})
for drive in "$work/a_file" /proc/lindram-none/c "$work/$long_name"; do
  LINDRAM_DRIVE_C="$drive" check 1 "drive C: at ${drive:0:40}" "LINDRAM_DRIVE_C" \
    "$program" plot plot.cfg small.drw --no-progress
  nothing_at out.pwg "drive C: at ${drive:0:40}"
done
LINDRAM_DRIVE_C="$work/a_file" check 1 "drive C: a file" "is not a folder" "$program" describe
LINDRAM_DRIVE_C="$work/$long_name" check 1 "drive C: a long name" "File name too long" \
  "$program" describe

# Configure scripts and files that are no regular files.
: >empty.txt
mkdir script_folder
check 1 "a folder as script" "script_folder: the script is a folder" \
  "$program" configure new.cfg --script script_folder
nothing_at new.cfg "a folder as script"
if [[ -z "$(find c -name tarvo42R63R.px_)" ]]; then passed=$((passed + 1)); else
  echo "FAIL: a folder as script: the working file was made"
  failed=$((failed + 1))
fi
check 1 "a device as script" "/dev/zero: the script is neither a regular file nor a terminal" \
  "$program" configure new.cfg --script /dev/zero
mkfifo pipe.cfg
check 1 "a pipe as configuration" "pipe.cfg: is not a regular file" \
  "$program" configure pipe.cfg --script empty.txt
check 1 "a pipe as configuration to plot" "pipe.cfg: is not a regular file" \
  "$program" plot pipe.cfg small.drw --no-progress

# Control characters and over-long lines are refused with the script line, and change nothing.
printf 'show\nclick 1\x00\ntype 1 "a\x01b"\n%s\n' "$(printf 'a%.0s' {1..5000})" >controls.txt
check 1 "a zero byte in a script" 'controls.txt:2: control character \x00 at column 8' \
  "$program" configure new.cfg --script controls.txt
check 1 "a control character in a script" 'controls.txt:3: control character \x01 at column 10' \
  "$program" configure new.cfg --script controls.txt
check 1 "a script line too long" 'controls.txt:4: the line is longer than 4096 bytes' \
  "$program" configure new.cfg --script controls.txt
nothing_at new.cfg "a script with bad lines"

# A pipe at the working file's name is moved aside unopened (host 12 keeps the working file in
# the user's temporary folder on drive C:; older hosts beside the staged driver, shared by every
# test); a pipe to import cannot be read.
if ((release >= 12)); then
  check 3 "the working file made" "no more commands" "$program" configure new.cfg --script empty.txt
  working_file=$(find "$work/c" -name tarvo42R63R.px_)
  rm -f "$working_file"
  mkfifo "$working_file"
  check 3 "a pipe as working file" "no more commands" \
    "$program" configure new.cfg --script empty.txt
  if [[ -f "$working_file" && -p "$working_file.bad" ]]; then passed=$((passed + 1)); else
    echo "FAIL: the pipe at the working file was not moved aside for the default text"
    failed=$((failed + 1))
  fi
fi
mkdir -p c/import
mkfifo c/import/tarvo42R63R.px_
printf 'click 1033\nfile "C:\\\\import\\\\tarvo42R63R.px_"\nkey enter\n' >import.txt
check 3 "a pipe to import" "The selected file cannot be read." \
  "$program" configure new.cfg --script import.txt

# Drawings and images that are no regular files, or whose text holds a zero byte.
mkfifo pipe.drw pipe.png
check 1 "a pipe as drawing" "pipe.drw: cannot read the file: it is not a regular file" \
  "$program" plot plot.cfg pipe.drw --no-progress
printf 'lindram drawing 1\npage\nimage pipe.png 0 0 10 10\n' >pipe_image.drw
check 1 "a pipe as image" "pipe_image.drw:3: image 'pipe.png': cannot open the file: it is not" \
  "$program" plot plot.cfg pipe_image.drw --no-progress
printf 'lindram drawing 1\npage\nli\x00ne 0 0 1 1\n' >zero.drw
check 1 "a zero byte in a drawing" "zero.drw:3: unknown command 'li\\x00ne'" \
  "$program" plot plot.cfg zero.drw --no-progress
nothing_at out.pwg "drawings that are refused"

# Names from outside that are no text show their odd bytes as \xNN, never raw.
no_raw() {  # byte as printf writes it, what
  if LC_ALL=C grep -aqF -- "$(printf "$1")" "$work/out" "$work/err"; then
    echo "FAIL: $2: the raw byte is in the output"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}
printf 'lindram drawing 1\npage\nimage gone\377.png 0 0 10 10\n' >"$(printf 'bad\377name.drw')"
check 1 "a drawing name with the byte FF" "bad\\xFFname.drw:3: image 'gone\\xFF.png': cannot open" \
  "$program" plot plot.cfg "$(printf 'bad\377name.drw')" --no-progress
no_raw '\377' "a drawing name with the byte FF"
mkfifo "$(printf 'pipe\033.cfg')"
check 1 "a configuration name with an escape" 'pipe\x1B.cfg: is not a regular file' \
  "$program" plot "$(printf 'pipe\033.cfg')" small.drw --no-progress
no_raw '\033' "a configuration name with an escape"

# PNG faults, and images beyond the decoded-bytes budget, refused with the PNG's name.
cat >png.py <<'PYTHON'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
def png(path, width, height, colour_type, rows, plte=b"", trns=None, raw=None):
    raw = raw if raw is not None else b"".join(b"\0" + row for row in rows)
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if plte: body += chunk(b"PLTE", plte)
    if trns is not None: body += chunk(b"tRNS", trns)
    body += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + body)
png("index.png", 2, 1, 3, [b"\x00\x02"], plte=b"\xff\0\0\0\xff\0")
png("trns.png", 2, 1, 3, [b"\x00\x01"], plte=b"\xff\0\0\0\xff\0", trns=b"\xff\0\x80")
side = 8192  # 64 Mi grey pixels: 64 MiB decoded, 16 of them fill the 1 GiB budget
png("huge.png", side, side, 0, [], raw=bytes(side * (side + 1)))  # rows of zeros, filter 0
PYTHON
python3 png.py
printf 'lindram drawing 1\npage\nimage index.png 0 0 10 10\n' >index.drw
check 1 "a palette index beyond the palette" "index.drw:3: image 'index.png': pixel 1, 0 has palette index 2" \
  "$program" plot plot.cfg index.drw --no-progress
printf 'lindram drawing 1\npage\nimage trns.png 0 0 10 10\n' >trns.drw
check 1 "a tRNS longer than the palette" "trns.drw:3: image 'trns.png': the tRNS chunk holds 3" \
  "$program" plot plot.cfg trns.drw --no-progress
{
  printf 'lindram drawing 1\npage\n'
  for i in $(seq 1 17); do
    cp huge.png "huge$i.png"
    echo "image huge$i.png 0 0 10 10"
  done
} >huge.drw
check 1 "17 images of 64 Mi pixels" "huge.drw:19: image 'huge17.png': decoded PNG would be beyond" \
  "$program" plot plot.cfg huge.drw --no-progress
nothing_at out.pwg "images that are refused"

# Malformed failures on demand of the print engine stand-in.
for entry in 'BandOut#=-15' 'BandOut=abc' 'Foo=-1' 'InitPage=-3,'; do
  TARVO_ENGINE_FAIL="$entry" check 1 "TARVO_ENGINE_FAIL=$entry" "TARVO_ENGINE_FAIL" \
    "$program" plot plot.cfg small.drw --no-progress
  if grep -qF "print engine: TARVO_ENGINE_FAIL" "$work/err"; then passed=$((passed + 1)); else
    echo "FAIL: TARVO_ENGINE_FAIL=$entry: the engine does not say what is wrong"
    failed=$((failed + 1))
  fi
  nothing_at out.pwg "TARVO_ENGINE_FAIL=$entry"
done

# Drive C: paths are found in any letter case; a new file keeps the case it was given.
mkdir -p c/Plots
printf 'lindram-host-configuration 1\nmedia-size A4_Roll_Paper_Portrait\nplot-file c:\\PLOTS\\New.pwg\n' \
  >case.cfg
check 0 "a plot file in a folder of another case" "printed 1 page" \
  "$program" plot case.cfg small.drw --no-progress
if [[ -s c/Plots/New.pwg ]]; then passed=$((passed + 1)); else
  echo "FAIL: no c/Plots/New.pwg"
  ls -R c
  failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
((failed == 0))
