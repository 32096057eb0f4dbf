#!/usr/bin/env bash
# Runs the timed benchmarks of bench/README.md in the order of its tables and prints the machine
# and the load average before and after, so that the figures can be set down with what they were
# measured under. Needs a build with the benchmarks (tools/test.sh makes one in build/; BUILD names
# another) and Ghostscript (gs). ONE_CORE and FOUR_CORES are the taskset lists to pin to (default
# 0 and 0-3); REPEAT the runs of each whole plot (default 3, reported as medians).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
one=${ONE_CORE:-0}
four=${FOUR_CORES:-0-3}
repeat=${REPEAT:-3}

load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "processors: $(nproc);$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)"
compiler=$(grep -h -m2 -E 'CMAKE_CXX_COMPILER_(ID|VERSION) ' "$build/CMakeFiles/"*/CMakeCXXCompiler.cmake |
  cut -d'"' -f2 | paste -sd' ')
echo "compiler: $compiler; build: $(grep -m1 '^CMAKE_BUILD_TYPE' "$build/CMakeCache.txt" | cut -d= -f2);" \
  "Ghostscript $(gs --version)"
echo "load average before: $(load)"
echo
echo "== whole plots (bench/plot_bench.py)"
bench/plot_bench.py --lindram "$build/stage/lindram" --cores "$one:$four" --repeat "$repeat"
echo "load average: $(load)"
for cores in "$one" "$four"; do
  echo
  echo "== print phase (print_bench), cores $cores"
  taskset -c "$cores" "$build/bench/print/print_bench"
done
echo "load average: $(load)"
echo
echo "== drawing through the device (frontend_bench), core $one"
taskset -c "$one" "$build/bench/frontend/frontend_bench"
echo "load average: $(load)"
echo
echo "== imaging library (ovra_bench), core $one"
taskset -c "$one" "$build/bench/ovra_bench"
echo
echo "load average after: $(load)"
