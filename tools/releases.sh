#!/usr/bin/env bash
# Builds the host releases before 12 in one build folder, reconfigured release by release so that
# only what reads the release rebuilds, and runs for each the tests labelled "release" and the
# end-to-end: lindram describe and lindram plot on its staged tree. The description must equal
# 12's but for the driver path and version, and the decoded pages must equal 12's.
# Needs release 12 built in build/ (tools/test.sh). RELEASES="9.0 10.1" picks releases.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=build-releases
releases=${RELEASES:-9.0 9.1 10.0 10.1 11.0 11.1}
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
end_to_end "$root/build/stage" 12

for release in $releases; do
  echo "=== host release $release"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINDRAM_WERROR=ON \
    -DLINDRAM_HOST_RELEASE="$release" >/dev/null
  cmake --build "$dir"
  ctest --test-dir "$dir" -L '^release$' --output-on-failure --no-tests=error -j "$(nproc)"
  end_to_end "$root/$dir/stage" "$release"
  diff -u "$work/12/common.txt" "$work/$release/common.txt"
  diff -u "$work/12/pages.txt" "$work/$release/pages.txt"
  grep '^driver version: ' "$work/$release/describe.txt"
  echo "release $release: tests, describe and plot as 12"
done
