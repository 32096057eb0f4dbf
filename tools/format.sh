#!/usr/bin/env bash
# Checks that every C++ source follows .clang-format; with --fix, rewrites them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y clang-format
fi
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == --fix ]]; then
  clang-format -i "${sources[@]}"
else
  clang-format --dry-run -Werror "${sources[@]}"
  echo "Formatting: ${#sources[@]} files follow .clang-format"
fi
