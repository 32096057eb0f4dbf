#!/usr/bin/env bash
# Host release 8, whose host passes 8-bit texts in code page 1252, with AddressSanitizer and
# UndefinedBehaviorSanitizer: every test, then the end-to-end that tools/releases.sh runs for the
# other releases: lindram describe and lindram plot of the sample sheet on the staged tree. The
# description must equal 12's but for the driver path and version, and the decoded pages must
# equal 12's. It is built in the sanitizer build's own folder, build-asan, reconfigured to release 8
# (with the benchmarks), so that only what reads the release or the width of host texts compiles
# again, and what the folder's compiler commands share with release 12 comes from the compiler
# cache; the folder is configured back to release 12 at the end, also after a failure.
# Needs release 12 built in build/ (tools/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=build-asan
work=$(mktemp -d)
configure() {  # release, benchmarks ON or OFF
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINDRAM_WERROR=ON -DLINDRAM_SANITIZE=ON \
    -DLINDRAM_BUILD_BENCH="$2" -DLINDRAM_HOST_RELEASE="$1" >/dev/null
}
back_to_12() {
  local status=$?
  rm -rf "$work"
  configure 12 OFF || { echo "$dir could not be configured back to release 12"; exit 1; }
  exit "$status"
}
trap 'rm -rf "$work"' EXIT

source "$root/tools/end_to_end.sh"

[[ -x build/stage/lindram ]] || { echo "release 12 is not built in build/"; exit 1; }
trap back_to_12 EXIT
tools/deps.sh
echo "=== host release 8"
configure 8 ON
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
end_to_end "$root/build/stage" 12
end_to_end "$root/$dir/stage" 8
same_as_12 "8"
echo "release 8: every test, describe and plot as 12"
