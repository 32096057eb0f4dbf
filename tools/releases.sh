#!/usr/bin/env bash
# Builds the host releases before 12 in one build folder, reconfigured release by release so that
# only what reads the release rebuilds, and of that only the target release_tests (the programs
# of the tests labelled "release", the host program, the driver and the staged stand-ins). Runs
# for each the tests labelled "release" and the end-to-end: lindram describe and lindram plot on
# its staged tree. The description must equal 12's but for the driver path and version, and the
# decoded pages must equal 12's.
# Needs release 12 built in build/ (tools/test.sh). RELEASES="9.0 10.1" picks releases.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=build-releases
releases=${RELEASES:-9.0 9.1 10.0 10.1 11.0 11.1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$root/tools/end_to_end.sh"

[[ -x build/stage/lindram ]] || { echo "release 12 is not built in build/"; exit 1; }
end_to_end "$root/build/stage" 12

for release in $releases; do
  echo "=== host release $release"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINDRAM_WERROR=ON \
    -DLINDRAM_HOST_RELEASE="$release" >/dev/null
  # Only what the release's tests and the end-to-end run: the other test programs, the benchmarks
  # and the fuzz targets read no release value.
  cmake --build "$dir" --target release_tests
  ctest --test-dir "$dir" -L '^release$' --output-on-failure --no-tests=error -j "$(nproc)"
  end_to_end "$root/$dir/stage" "$release"
  same_as_12 "$release"
  echo "release $release: tests, describe and plot as 12"
done
