#!/usr/bin/env bash
# Builds everything and runs the main job: the stand-in host describes the driver.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
build/stage/lindram describe
