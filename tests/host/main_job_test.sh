#!/usr/bin/env bash
# Runs the main job as tools/main.sh does, on the staged tree, and checks that the host loaded
# the build's driver, which found its resource library and capability file and described the
# printer through the host's capability loader.
set -euo pipefail
program="$1"
build_name="$2"
release="$3"
# The driver version each release reports.
case "$release" in
  10.0 | 10.1 | 11.0) version=1.01 ;;
  *) version=1.00 ;;
esac
drive_c=$(mktemp -d)
trap 'rm -rf "$drive_c"' EXIT

status=0
output=$(LINDRAM_DRIVE_C="$drive_c" "$program" describe 2>"$drive_c/stderr") || status=$?
if ((status != 0)) || [[ -s "$drive_c/stderr" ]]; then
  echo "FAIL: lindram describe exited with $status"
  cat "$drive_c/stderr"
  exit 1
fi

# Backslashes of Windows paths read as slashes, so that a line may be a pattern.
output=${output//\\//}
expected=(
  "driver path: Z:/*/drivers/$build_name.vrd"
  "driver version: $version"
  "maker suffix:  - by TARVO"
  "family name: TARVO VK42R63R Series"
  "model name: TARVO VK42R63R"
  "driver locale: 4B00409"
  "media sources: P0, P1, P2, P3"
  "resolutions: 360x360 dpi, 720x720 dpi"
)
failures=0
for line in "${expected[@]}"; do
  found=0
  while IFS= read -r actual; do
    # shellcheck disable=SC2053 # the expected line is a pattern
    [[ "$actual" == $line ]] && found=1 && break
  done <<<"$output"
  if ((!found)); then
    echo "FAIL: no line '$line'"
    failures=$((failures + 1))
  fi
done
if ((failures)); then
  echo "--- output:"
  echo "$output"
fi
echo "$((${#expected[@]} - failures)) passed, $failures failed"
((failures == 0))
