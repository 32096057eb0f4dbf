#!/usr/bin/env bash
# Builds everything and runs every test. With SANITIZE=1 the build uses AddressSanitizer and
# UndefinedBehaviorSanitizer in a separate build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
dir=build
source tools/build_flags.sh
flags=("${build_flags[@]}")
if [[ "${SANITIZE:-0}" == 1 ]]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DLINDRAM_WERROR=ON -DLINDRAM_SANITIZE=ON -DLINDRAM_BUILD_BENCH=OFF
    -DLINDRAM_HOST_RELEASE=12)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
