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

source "$root/tools/end_to_end.sh"

[[ -x build/stage/lindram ]] || { echo "release 12 is not built in build/"; exit 1; }
tools/deps.sh
echo "=== host release 8"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINDRAM_WERROR=ON -DLINDRAM_SANITIZE=ON \
  -DLINDRAM_BUILD_BENCH=ON -DLINDRAM_HOST_RELEASE=8 >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
end_to_end "$root/build/stage" 12
end_to_end "$root/$dir/stage" 8
same_as_12 "8"
echo "release 8: every test, describe and plot as 12"
