#!/usr/bin/env bash
# Builds everything and runs the main job: the stand-in host plots the sample sheet through the
# driver and the print engine into lindram-sample.pwg in the current folder. build/ is configured
# as tools/test.sh configures it, so that the tests then build nothing again.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/build_flags.sh
tools/deps.sh
cmake -S . -B build -G Ninja "${build_flags[@]}"
cmake --build build
build/stage/lindram plot
