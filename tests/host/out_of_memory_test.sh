#!/usr/bin/env bash
# A plot that runs out of memory fails and says so; it never ends the process with an abort.
# `lindram plot` prints an A0 page of 2,000 lines at 720 dpi under an address-space limit
# (ulimit -v), on one processor (no worker threads: the plotting thread encodes) and on all the
# processors the test may use (the runs found ahead and the encoding on threads of their own).
# For each, the limit is narrowed down to the highest one at which the plot fails, within 2 MiB
# of one at which it prints: there the memory runs out late, while the page is encoded, and the
# message must say that it ran out; a few limits further below follow. At every limit tried the
# plot prints, or it fails with exit 1 and leaves no plot file; a signal or "terminate called" is
# a fault wherever it happens. A page with an 8-bit image is searched the same way, its pages
# compared with those it prints without a limit wherever it prints.
#
# Address-space limits do not work under AddressSanitizer, which reserves terabytes of shadow
# memory up front: in that build the test is skipped (exit 77), and the failures of the workers
# are covered there by the unit tests that inject them.
set -euo pipefail
program="$1"
tools="$(cd "$(dirname "$0")/../../tools" && pwd)"

if ldd "$program" 2>/dev/null | grep -q libasan ||
  nm -D --undefined-only "$program" 2>/dev/null | grep -q __asan_init; then
  echo "skipped: address-space limits do not work under AddressSanitizer"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c"
cat >"$work/saved.cfg" <<'EOF'
lindram-host-configuration 1
model-class 2
media-source P0
media-size A0_Roll_Paper_Portrait
res-color-mem 4
copies 1
plot-file C:\out.pwg
EOF
# Lines of 0.35 mm in a few colours, spread over the page by a fixed generator.
awk 'BEGIN {
  print "lindram drawing 1"; print "page"; print "weight 0.35"
  seed = 12345
  for (k = 0; k < 2000; ++k) {
    seed = (seed * 69069 + 1) % 4294967296; x = seed % 830
    seed = (seed * 69069 + 1) % 4294967296; y = seed % 1180
    seed = (seed * 69069 + 1) % 4294967296; reach = 2 + seed % 300
    if (k % 7 == 0) print "colour " (k * 37) % 256 " 0 " (k * 91) % 256
    if (k % 2) print "line " x " " y " " x " " y + reach
    else print "line " x " " y " " x + reach " " y
  }
}' >"$work/sheet.drw"

passed=0
failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

# Plots under `limit` KiB of address space on the processors `cpus`; answers in $status and
# $work/err, and checks what holds at every limit.
plot_under() {  # cpus, limit in KiB
  rm -f "$work/c/out.pwg"
  status=0
  LINDRAM_DRIVE_C="$work/c" taskset -c "$1" \
    bash -c 'ulimit -v "$1"; exec "$2" plot "$3" "$4" --no-progress' _ "$2" "$program" \
    "$work/saved.cfg" "$work/sheet.drw" >"$work/out" 2>"$work/err" || status=$?
  if ((status != 0 && status != 1)) || grep -q "terminate called" "$work/err"; then
    fail "on processors $1 under $2 KiB: exit $status"
    cat "$work/err"
  elif ((status == 1)) && [[ -e "$work/c/out.pwg" ]]; then
    fail "on processors $1 under $2 KiB: the failed plot left its file"
  fi
}

# Narrows the limit down on processors `cpus` and checks what the plot says where it fails.
check_processors() {  # cpus, description
  local low=16384 high=1048576  # KiB: nothing loads below the one; the other is plenty
  plot_under "$1" "$high"
  if ((status != 0)); then
    fail "$2: the plot does not print even under $high KiB"
    cat "$work/err"
    return
  fi
  local said=""
  while ((high - low > 2048)); do
    local limit=$(((low + high) / 2))
    plot_under "$1" "$limit"
    if ((status == 0)); then
      high=$limit
    else
      low=$limit
      said=$(cat "$work/err")
    fi
  done
  if [[ -z "$said" ]]; then
    fail "$2: the plot never failed"
  elif grep -q "the memory ran out" <<<"$said"; then
    passed=$((passed + 1))
    echo "$2: prints under $high KiB; under $low KiB: $(grep "the memory ran out" <<<"$said")"
  else
    fail "$2: under $low KiB, the failure does not say that the memory ran out"
    echo "$said"
  fi
  # Further below, the memory runs out earlier: while the page is drawn, for the page image, or
  # where the print engine library cannot be loaded. Each says that the memory ran out, and a
  # library is never said missing.
  local below
  for below in 4096 8192 16384 32768 49152; do
    plot_under "$1" $((low - below))
    echo "  under $((low - below)) KiB: exit $status: $(grep -m 1 -e "memory ran out" -e "^error" \
      -e "^cannot" "$work/err" || true)"
    if ((status == 1)) && ! grep -q "the memory ran out" "$work/err"; then
      fail "$2: under $((low - below)) KiB, the failure does not say that the memory ran out"
      cat "$work/err"
    elif grep -q "has not been installed" "$work/err"; then
      fail "$2: under $((low - below)) KiB, the engine is said missing"
    fi
  done
}

# A page with an 8-bit image (a grey PNG, drawn band by band through a band image) under the
# limits of a search like the one below, on one processor: at every limit the plot prints the
# page as it prints without a limit, or it fails with exit 1 and says that the memory ran out
# (or, further down, that the driver or the print engine library could not be loaded). Never a
# page printed without part of its image and said to be printed.
cat >"$work/image.cfg" <<'EOF'
lindram-host-configuration 1
model-class 2
media-source P0
media-size A3_Roll_Paper_Portrait
res-color-mem 1
copies 1
plot-file C:\out.pwg
EOF
python3 - "$work/grey.png" <<'PY'
import struct, sys, zlib
width, height = 600, 800
rows = b"".join(b"\0" + bytes((x * 3 + y * 5) % 256 for x in range(width)) for y in range(height))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(sys.argv[1], "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n"
              + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
printf 'lindram drawing 1\npage\nimage grey.png 5 5 280 400\nweight 0.5\nline 0 0 290 410\n' \
  >"$work/image.drw"
pages_of() { python3 "$tools/pwg_pages.py" "$1"; }

# Plots the image page under `limit` KiB on the first processor and checks what holds there.
image_under() {  # limit in KiB
  rm -f "$work/c/out.pwg"
  status=0
  LINDRAM_DRIVE_C="$work/c" taskset -c "$first" \
    bash -c 'ulimit -v "$1"; exec "$2" plot "$3" "$4" --no-progress' _ "$1" "$program" \
    "$work/image.cfg" "$work/image.drw" >"$work/out" 2>"$work/err" || status=$?
  if ((status == 0)); then
    if [[ -n "$whole" && "$(pages_of "$work/c/out.pwg")" != "$whole" ]]; then
      fail "the image page under $1 KiB printed otherwise than without a limit"
    fi
  elif ((status != 1)) || grep -q "terminate called" "$work/err"; then
    fail "the image page under $1 KiB: exit $status"
    cat "$work/err"
  elif [[ -e "$work/c/out.pwg" ]]; then
    fail "the image page under $1 KiB: the failed plot left its file"
  elif ! grep -q -e "the memory ran out" -e "^cannot load" -e "^detail: T_KZPW31.DLL$" \
    "$work/err"; then
    fail "the image page under $1 KiB: the failure does not say that the memory ran out"
    cat "$work/err"
  fi
}

check_image_page() {
  local low=16384 high=1048576 printed=0 failures=0
  while ((high - low > 2048)); do
    local limit=$(((low + high) / 2))
    image_under "$limit"
    if ((status == 0)); then
      high=$limit
      printed=$((printed + 1))
    else
      low=$limit
      failures=$((failures + 1))
    fi
  done
  local below
  for below in 1024 2048 4096 8192; do
    image_under $((low - below))
    failures=$((failures + (status != 0)))
  done
  if ((failures > 0 && printed > 0)); then
    passed=$((passed + 1))
    echo "image page: prints under $high KiB; under $low KiB: $(grep -m 1 -e "memory ran out" \
      -e "^detail" -e "^cannot" "$work/err" || true)"
  else
    fail "image page: the search did not find both ends ($printed printed, $failures failed)"
  fi
}

cpus=$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status)
first=${cpus%%[,-]*}
whole=""  # the image page's decoded pages without a limit
image_under 4194304
if ((status == 0)); then
  whole=$(pages_of "$work/c/out.pwg")
  check_image_page
else
  fail "the image page does not print even under 4 GiB"
  cat "$work/err"
fi
check_processors "$first" "one processor"
if (($(nproc) >= 2)); then
  check_processors "$cpus" "$(nproc) processors"
else
  echo "(one processor only: the plot on several is not checked)"
fi

echo "$passed passed, $failed failed"
((failed == 0))
