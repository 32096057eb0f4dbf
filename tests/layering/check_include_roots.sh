#!/usr/bin/env bash
# Preprocesses one include at a time against the include root a driver folder or a platform
# library compiles with: a header of the folder itself or of one below it is found, a header of a
# folder above it is not, so an arrow back up inside the driver or the platform does not build.
#
# Usage: check_include_roots.sh <c++ compiler> <build tree's include/ folder> <generated headers>
set -euo pipefail
compiler="$1"
roots="$2"
generated="$3"

# folder whose root is used | header it includes | found or missing
cases=(
  "tables|tables/media_geometry.h|found"
  "tables|definition/rasterpldef.h|missing"
  "tables|device/raster.h|missing"
  "tables|settings/dialog_ids.h|missing"
  "tables|resources/pictures.h|missing"
  "resources|tables/media_geometry.h|found"
  "resources|definition/rasterpldef.h|missing"
  "definition|tables/media_geometry.h|found"
  "definition|device/raster.h|missing"
  "definition|settings/dialog_ids.h|missing"
  "device|definition/rasterpldef.h|found"
  "device|settings/dialog_ids.h|missing"
  "settings|definition/rasterpldef.h|found"
  "settings|device/raster.h|missing"
  "platform/win|platform/win/types.h|found"
  "platform/win|platform/framework/c_wnd.h|missing"
  "platform/win|platform/corra/zr_string.h|missing"
  "platform/corra|platform/win/types.h|found"
  "platform/corra|platform/morvane/zr_model.h|missing"
  "platform/morvane|platform/corra/zr_string.h|found"
  "platform/morvane|platform/qv/qv_object.h|missing"
  "platform/ovra|platform/win/types.h|missing"
  "platform/kx80|platform/ovra/image.h|found"
  "platform/qv|platform/morvane/zr_model.h|found"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The probe lies in a folder of its own, so that a quoted include finds nothing beside it.
probe="$work/probe.cpp"
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r folder header expected <<<"$entry"
  printf '#include "%s"\n' "$header" >"$probe"
  # A library's root is named with a dot for the slash: build/include/platform.win.
  if output=$("$compiler" -std=c++20 -E -I "$roots/${folder//\//.}" -I "$generated" "$probe" -o /dev/null 2>&1); then
    outcome=found
  elif [[ "$output" == "$probe:1:"*"$header"* ]]; then
    outcome=missing
  else
    outcome="refused for another reason: $output"
  fi
  if [[ "$outcome" != "$expected" ]]; then
    echo "FAIL $folder/ including $header: expected $expected, $outcome"
    failures=$((failures + 1))
  fi
done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
((failures == 0))
