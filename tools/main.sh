#!/usr/bin/env bash
# Builds everything and runs the main job: the stand-in host plots the sample sheet through the
# driver and the print engine into lindram-sample.pwg in the current folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
build/stage/lindram plot
