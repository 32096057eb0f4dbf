#!/usr/bin/env bash
# A plot file that a rename would change (a second name, another owner in a sticky folder, a
# folder that takes no new file, a file mounted on its name) is copied into, through the real
# program: the file stays the same file, a failed plot leaves it byte for byte, a copy that does
# not fit on the disk is not begun, and two plots at once leave one whole. The plot never writes
# over what it reads, a port that is a regular file keeps what it held when nothing is sent to
# it, and a plot whose folder is removed says so.
set -euo pipefail
program="$1"
# shellcheck source=tests/host/cli_test_lib.sh
source "$(dirname "$0")/cli_test_lib.sh"
mounted=()
cleanup() {
  for target in "${mounted[@]}"; do umount "$target" 2>/dev/null || true; done
  chattr -i "$work/immutable" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir tmp
export TMPDIR="$work/tmp"

skip() { echo "not tested here: $*"; }
says_not() {  # text, description
  if grep -qF -- "$1" "$work/err"; then
    fail "$2: '$1' in the messages:"
    cat "$work/err"
  else pass; fi
}
same_file() {  # file, inode it must still have, description
  if [[ "$(stat -c %i "$1")" == "$2" ]]; then pass; else fail "$3: $1 is another file now"; fi
}

printf 'lindram drawing 1\npage\nline 0 0 100 100\npage\ncolour 255 0 0\nline 0 100 100 0\n' \
  >two.drw
# The plots to compare with: the earlier plot (one page) and what this plot prints (two pages).
printf 'lindram drawing 1\npage\nline 0 50 100 50\n' >one.drw
configuration plain.cfg "plot-file $windows\\plain.pwg"
"$program" plot plain.cfg one.drw --no-progress >/dev/null
mv plain.pwg earlier.pwg
plot plain.cfg two.drw 0 "a plot to a new plot file"
mv plain.pwg two.pwg
a0_configuration() {  # name, plot file
  printf 'lindram-host-configuration 1\nmodel-class 2\nmedia-size A0_Roll_Paper_Portrait\n' >"$1"
  printf 'res-color-mem 4\nplot-file %s\n' "$2" >>"$1"
}
a0_configuration a0.cfg "$windows\\a0.pwg"
# A large page, slow enough to be caught while it is drawn.
awk 'BEGIN { print "lindram drawing 1"; print "page"; print "weight 2";
  for (i = 0; i < 400; i++) printf "line %d %d %d %d\n", i % 800, (i * 7) % 1100, (i * 13) % 800, (i * 3) % 1100 }' \
  >a0.drw

# Plot files that a rename would change, each in its own folder: a second name; another owner in
# a sticky folder (made by root); a folder that takes no new file (made immutable by root, or
# read-only for another user); a file mounted on the plot file's name (root).
setups=(second_name)
if chown 65534 earlier.pwg 2>/dev/null; then setups+=(sticky); else skip "another owner"; fi
chown "$(id -u)" earlier.pwg
mkdir probe
if chattr +i probe 2>/dev/null; then
  chattr -i probe
  setups+=(immutable)
elif (($(id -u) != 0)); then
  setups+=(read_only)
else skip "a folder that takes no new file"; fi
touch probe/a probe/b
if mount --bind probe/a probe/b 2>/dev/null; then
  umount probe/b
  setups+=(bind_mount)
else skip "a file mounted on the plot file's name"; fi
rm -rf probe

for setup in "${setups[@]}"; do
  folder="$work/$setup"
  mkdir "$folder"
  cp earlier.pwg "$folder/out.pwg"
  case "$setup" in
    second_name) ln "$folder/out.pwg" "$folder/second.pwg" ;;
    sticky)
      chmod 1777 "$folder"
      chown 65534:65534 "$folder/out.pwg"
      chmod 666 "$folder/out.pwg"
      ;;
    immutable)
      chattr +i "$folder"
      ;;
    read_only) chmod 555 "$folder" ;;
    bind_mount)
      mkdir "$work/elsewhere"
      mv "$folder/out.pwg" "$work/elsewhere/out.pwg"
      touch "$folder/out.pwg"
      mount --bind "$work/elsewhere/out.pwg" "$folder/out.pwg"
      mounted+=("$folder/out.pwg")
      ;;
  esac
  owner=$(stat -c %u:%g "$folder/out.pwg")
  inode=$(stat -c %i "$folder/out.pwg")
  configuration kept.cfg "plot-file $windows\\$setup\\out.pwg"

  # A failed plot leaves it byte for byte, and no new file anywhere.
  plot kept.cfg two.drw 1 "$setup: a failed plot" TARVO_ENGINE_FAIL="BandOut#2=-15"
  says "keeps what it held before" "$setup: a failed plot"
  same "$folder/out.pwg" earlier.pwg "$setup: a failed plot"
  no_new_files "$setup: a failed plot"

  # A plot that succeeds is copied into the same file, which keeps its owner and names.
  plot kept.cfg two.drw 0 "$setup: a plot that succeeds"
  same "$folder/out.pwg" two.pwg "$setup: a plot that succeeds"
  same_file "$folder/out.pwg" "$inode" "$setup"
  if [[ "$(stat -c %u:%g "$folder/out.pwg")" == "$owner" ]]; then pass; else
    fail "$setup: the owner changed"
  fi
  case "$setup" in
    second_name) same "$folder/second.pwg" "$folder/out.pwg" "the second name" ;;
    bind_mount) same "$work/elsewhere/out.pwg" "$folder/out.pwg" "the mounted file" ;;
  esac
  no_new_files "$setup: a plot that succeeds"
  cp earlier.pwg "$folder/out.pwg"
done

# A copy that would not fit on the disk is not begun: the plot file keeps the earlier plot.
mkdir small_disk
if mount -t tmpfs -o size=100k tmpfs small_disk 2>/dev/null; then
  mounted+=("$work/small_disk")
  echo "the earlier plot" >small_disk/out.pwg
  ln small_disk/out.pwg small_disk/second.pwg
  cp small_disk/out.pwg small-earlier.pwg
  configuration small_disk.cfg "plot-file $windows\\small_disk\\out.pwg"
  plot small_disk.cfg two.drw 1 "a copy that does not fit"
  says "No space left on device" "a copy that does not fit"
  says "keeps what it held before" "a copy that does not fit"
  says_not "damaged" "a copy that does not fit"
  same small_disk/out.pwg small-earlier.pwg "a copy that does not fit"
  no_new_files "a copy that does not fit"
else skip "a copy that does not fit"; fi

# Two plots at once: the plot file holds one of them whole at each end, the last to end at the
# end (the lock that keeps two copies apart is tested on its own). The large plot, plotted alone
# first to compare with, starts first; the small one starts once the large one is drawing, and
# mostly ends first.
cp earlier.pwg a0.pwg
ln a0.pwg a0-second.pwg
inode=$(stat -c %i a0.pwg)
start a0.cfg a0.drw large
wait "$started"
cp a0.pwg large.pwg
configuration small.cfg "plot-file $windows\\a0.pwg"
start a0.cfg a0.drw large
large=$started
until_seen "Drawing page" "$work/large.err" "$large"
start small.cfg two.drw small
small_status=0
wait "$started" || small_status=$?
# Read under a shared lock, which a copy into the file waits for.
flock -s a0.pwg cp a0.pwg snapshot.pwg
last=either
kill -0 "$large" 2>/dev/null && last=large
if cmp -s snapshot.pwg two.pwg || cmp -s snapshot.pwg large.pwg; then pass; else
  fail "two plots at once: the plot file is not one whole plot when the first ended"
fi
large_status=0
wait "$large" || large_status=$?
if ((small_status == 0 && large_status == 0)); then pass; else
  fail "two plots at once: exit $small_status and $large_status"
fi
if cmp -s a0.pwg large.pwg || { [[ "$last" == either ]] && cmp -s a0.pwg two.pwg; }; then
  pass
else
  fail "two plots at once: the plot file is not the last to end whole ($last)"
fi
same_file a0.pwg "$inode" "two plots at once"
same a0-second.pwg a0.pwg "two plots at once: the second name"
no_new_files "two plots at once"

# The plot never writes over what it reads: the drawing, the configuration or a picture, by any
# name that leads to it (a link, a second name). Refused before anything is drawn, untouched.
python3 - <<'PNG'
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open("picture.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b""))
PNG
printf 'lindram drawing 1\npage\nline 0 0 100 100\nimage picture.png 10 10 20 20\n' >input.drw
ln -s input.drw link.drw
ln input.drw second.drw
cases=(
  "plot-file $windows\\input.drw|the drawing|input.drw"
  "port $windows\\input.drw|the drawing|input.drw"
  "plot-file $windows\\link.drw|the drawing|input.drw"
  "plot-file $windows\\second.drw|the drawing|input.drw"
  "plot-file $windows\\self.cfg|the configuration|self.cfg"
  "plot-file $windows\\picture.png|the picture|picture.png"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r output what input <<<"$entry"
  configuration self.cfg "$output"
  cp "$input" before
  status=0
  "$program" plot self.cfg input.drw --no-progress >"$work/out" 2>"$work/err" || status=$?
  if ((status == 1)); then pass; else fail "$output: exit $status, not 1"; fi
  says "it is $what" "$output"
  says_not "error 104" "$output: nothing is drawn"
  same "$input" before "$output: the input"
  no_new_files "$output"
done

# A port that is a regular file keeps what it held when nothing is sent to it, and holds only
# this plot when it is.
echo "what the port held" >port.prn
cp port.prn port-before.prn
configuration port.cfg "port $windows\\port.prn"
plot port.cfg two.drw 1 "a port sent nothing" TARVO_ENGINE_FAIL="InitJob=-15"
says "nothing was sent to port" "a port sent nothing"
same port.prn port-before.prn "a port sent nothing"
plot port.cfg two.drw 0 "a port sent a plot"
same port.prn two.pwg "a port sent a plot"

# A plot whose folder is removed while it is drawn says that the plot file went with it.
mkdir gone
cp earlier.pwg gone/a0.pwg
a0_configuration gone.cfg "$windows\\gone\\a0.pwg"
start gone.cfg a0.drw gone
until_seen "Drawing page" "$work/gone.err" "$started"
rm -rf gone
status=0
wait "$started" || status=$?
cp "$work/gone.err" "$work/err"
if ((status == 1)); then pass; else fail "a removed folder: exit $status, not 1"; fi
says "the folder of the plot file" "a removed folder"
says_not "keeps what it held before" "a removed folder"
no_new_files "a removed folder"

summary
