#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (with AddressSanitizer and UndefinedBehaviorSanitizer,
# every library they link instrumented for coverage) and runs each for the given number of
# seconds from its seed corpus, as many side by side as there are processors. A crash fails.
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
# The targets run side by side, as many at a time as there are processors, each for the full time
# on a corpus of its own; a target's output is shown when it has ended.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
jobs_at_once=$(nproc)
declare -A running=()  # pid -> target name
failures=0
finish_one() {
  local pid
  wait -n -p pid "${!running[@]}" && status=0 || status=$?
  local name=${running[$pid]}
  unset "running[$pid]"
  echo "== $name for ${seconds}s"
  cat "$logs/$name.log"
  if ((status != 0)); then
    echo "FAILED: $name (exit $status)"
    failures=$((failures + 1))
  fi
}
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [[ -x "$fuzzer" ]] || continue
  name=$(basename "$fuzzer")
  corpus="$logs/$name.corpus"
  mkdir "$corpus"
  seeds="fuzz/corpus/${name#fuzz_}"
  [[ -d "$seeds" ]] && cp -r "$seeds"/. "$corpus"/
  # The capability files the driver ships are property files too.
  [[ "$name" == fuzz_property_file ]] && cp resources/*/*.DRC "$corpus"/
  ((${#running[@]} < jobs_at_once)) || finish_one
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$corpus" \
    >"$logs/$name.log" 2>&1 &
  running[$!]=$name
done
while ((${#running[@]})); do finish_one; done
((failures == 0))
