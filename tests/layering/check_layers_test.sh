#!/usr/bin/env bash
# Runs the layer checker on small trees: a clean one passes, and each way of crossing the
# layers fails with the offending file and line named.
set -euo pipefail
checker="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree of four layers: the driver's definition may see its tables and the platform, the
# tables the platform, the host the platform. The platform is split into two libraries, the
# graphics library over the operating system.
make_tree() {
  local tree="$1"
  mkdir -p "$tree"/{platform/win,platform/corra,tables,definition,host}
  printf '+platform\n' >"$tree/platform/DEPS"
  printf '+platform/win\n' >"$tree/platform/win/DEPS"
  printf '+platform/corra\n+platform/win\n' >"$tree/platform/corra/DEPS"
  printf '#pragma once\n#include "platform/win/types.h"\n#include "../win/types.h"\n' >"$tree/platform/corra/string.h"
  printf '+platform\n+tables\n' >"$tree/tables/DEPS"
  printf '# the driver\n+platform\n+tables\n+definition\n' >"$tree/definition/DEPS"
  printf '#pragma once\n#include "platform/win/types.h"\n' >"$tree/tables/list.h"
  printf '+platform\n+host\n' >"$tree/host/DEPS"
  printf '#pragma once\n#include <vector>\n' >"$tree/platform/win/types.h"
  printf '#include "platform/win/types.h"\n#include <string>\n#include "generated.h"\n#include "tables/list.h"\n' >"$tree/definition/driver.cpp"
  printf '#include "host/main.h"\n#include "platform/win/types.h"\n' >"$tree/host/main.cpp"
  printf '#pragma once\n' >"$tree/host/main.h"
  # A build folder inside the tree holds the compiler's probe sources; it is no layer.
  mkdir -p "$tree/build/probe" && touch "$tree/build/CMakeCache.txt" && printf '#include "host/main.h"\n' >"$tree/build/probe/id.cpp"
}

failures=0
make_tree "$work/clean"
if ! "$checker" "$work/clean" >/dev/null; then
  echo "FAIL clean tree: the checker refused it"
  failures=$((failures + 1))
fi

# case name | file to write | its text | what the report must name
cases=(
  "driver includes the host|definition/bad.cpp|#include \"host/main.h\"|definition/bad.cpp:1: includes host/main.h"
  "lower driver folder includes a higher one|tables/bad.cpp|#include \"tables/list.h\"\n#include \"definition/driver.h\"|tables/bad.cpp:2: includes definition/driver.h"
  "platform includes the driver|platform/win/bad.h|#pragma once\n#include <definition/driver.h>|platform/win/bad.h:2: includes definition/driver.h"
  "host includes the driver|host/bad.cpp|#include \"definition/driver.h\"|host/bad.cpp:1: includes definition/driver.h"
  "relative path around the rules|definition/sneak.cpp|#include \"../host/main.h\"|definition/sneak.cpp:1: includes host/main.h"
  "include with spaces after the hash|definition/spaced.cpp|#  include  \"host/main.h\"|definition/spaced.cpp:1: includes host/main.h"
  "folder without rules|extra/tool.cpp|int main() {}|extra/ holds C++ sources but no DEPS file"
  "lower library includes a higher one|platform/win/bad.cpp|#include \"platform/corra/string.h\"|platform/win/bad.cpp:1: includes platform/corra/string.h, but platform/win/DEPS does not allow platform/corra/"
  "relative path around the library rules|platform/win/detail/sneak.h|#include \"../../corra/string.h\"|platform/win/detail/sneak.h:1: includes platform/corra/string.h"
  "library without rules|platform/qv/loader.h|#pragma once|platform/qv/ holds C++ sources but no DEPS file"
  "library rule naming a top-level folder|platform/corra/DEPS|+platform/corra\n+tables|platform/corra/DEPS: 'tables' is no layer beside platform/corra/"
  "library rules in a circle|platform/win/DEPS|+platform/win\n+platform/corra|DEPS run in a circle: platform/"
  "rule naming no folder|definition/DEPS|+platform\n+definition\n+nowhere|definition/DEPS: 'nowhere' is not a folder"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file text expected <<<"$entry"
  tree="$work/${name// /_}"
  make_tree "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf "$text\n" >"$tree/$file"
  if output=$("$checker" "$tree" 2>&1); then
    echo "FAIL $name: the checker passed the tree"
    failures=$((failures + 1))
  elif [[ "$output" != *"$expected"* ]]; then
    echo "FAIL $name: expected '$expected' in:"
    echo "$output"
    failures=$((failures + 1))
  fi
done

total=$((${#cases[@]} + 1))
echo "$((total - failures)) passed, $failures failed"
((failures == 0))
