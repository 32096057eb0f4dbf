#!/usr/bin/env bash
# Host release 8, whose host passes 8-bit texts in code page 1252, in a build folder of its own
# with AddressSanitizer and UndefinedBehaviorSanitizer: every test, then the end-to-end that
# tools/releases.sh runs for the other releases: lindram describe and lindram plot of the sample
# sheet on the staged tree. The description must equal 12's but for the driver path and version,
# and the decoded pages must equal 12's.
# Needs release 12 built in build/ (tools/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=build-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# describe without the lines that differ by release; the pages of the sample sheet, decoded.
end_to_end() {  # stage folder, output name
  local stage="$1" name="$2"
  mkdir -p "$work/$name/c"
  (cd "$work/$name" && LINDRAM_DRIVE_C="$work/$name/c" "$stage/lindram" describe >describe.txt &&
    LINDRAM_DRIVE_C="$work/$name/c" "$stage/lindram" plot --no-progress >/dev/null)
  grep -v -e '^driver path: ' -e '^driver version: ' "$work/$name/describe.txt" >"$work/$name/common.txt"
  "$root/tools/pwg_pages.py" "$work/$name/lindram-sample.pwg" >"$work/$name/pages.txt"
}

[[ -x build/stage/lindram ]] || { echo "release 12 is not built in build/"; exit 1; }
tools/deps.sh
echo "=== host release 8"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINDRAM_WERROR=ON -DLINDRAM_SANITIZE=ON \
  -DLINDRAM_BUILD_BENCH=ON -DLINDRAM_HOST_RELEASE=8 >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
end_to_end "$root/build/stage" 12
end_to_end "$root/$dir/stage" 8
diff -u "$work/12/common.txt" "$work/8/common.txt"
diff -u "$work/12/pages.txt" "$work/8/pages.txt"
grep '^driver version: ' "$work/8/describe.txt"
echo "release 8: every test, describe and plot as 12"
