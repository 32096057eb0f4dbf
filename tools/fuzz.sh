#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (with AddressSanitizer and UndefinedBehaviorSanitizer,
# every library they link instrumented for coverage) and runs each for the given number of
# seconds from its seed corpus. A crash fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
# clang and its runtimes (libFuzzer, the sanitizers) by the release-neutral names that follow
# each Debian release's default clang.
tools/deps.sh clang libclang-rt-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLINDRAM_BUILD_FUZZ=ON -DLINDRAM_BUILD_TESTS=OFF -DLINDRAM_SANITIZE=ON
cmake --build build-fuzz --target all_fuzzers
shopt -s nullglob
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [[ -x "$fuzzer" ]] || continue
  name=$(basename "$fuzzer")
  corpus=$(mktemp -d)
  seeds="fuzz/corpus/${name#fuzz_}"
  [[ -d "$seeds" ]] && cp -r "$seeds"/. "$corpus"/
  # The capability files the driver ships are property files too.
  [[ "$name" == fuzz_property_file ]] && cp resources/*/*.DRC "$corpus"/
  echo "== $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$corpus"
  rm -rf "$corpus"
done
