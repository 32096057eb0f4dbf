#!/usr/bin/env bash
# Checks every #include of the source tree against the DEPS files of the layers that hold the
# including file (see cmake/Layers.cmake). The layers are the top-level folders and, inside a
# folder split into libraries (platform/), its subfolders: a folder is split when one of its
# subfolders has a DEPS file, and then every subfolder that holds C++ sources must have one.
# A DEPS file lists, one "+path" a line, the layers beside it that its files may include, its
# own among them: "+tables" in a top-level folder, "+platform/win" in a library of platform/.
#
# An include names a layer when its first path component is a top-level folder of the tree;
# anything else (the standard library, system and third-party headers, generated headers) is
# not checked. Its top-level folder must be allowed by the DEPS of the includer's top-level
# folder; when both lie in the same split folder, its library must be allowed by the DEPS of
# the includer's library as well. A quoted include that exists beside the including file is
# taken by where it lands, so "../" cannot go around the rules. The arrows the DEPS files allow
# must not run in a circle: every layer stands above all that it may include.
#
# Usage: tools/check_layers.sh [source-root]   (default: the tree this script lives in)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)
cd "$root"

declare -A allowed=() # "layer dep" -> 1
declare -A layered=() # layer -> 1 for every folder with a DEPS file
declare -A split=()   # top-level folder -> 1 when its subfolders are libraries with DEPS files
failures=0

report() {
  echo "$1" >&2
  failures=$((failures + 1))
}

has_sources() {
  [[ -n $(find "$1" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print -quit) ]]
}

read_deps() { # layer
  local layer="$1" line dep
  layered[$layer]=1
  while read -r line || [[ -n "$line" ]]; do # the last line may lack its newline
    [[ "$line" == +* ]] || continue
    dep=${line#+}
    dep=${dep//[[:space:]]/}
    if [[ ! -d "$dep" ]]; then
      report "$layer/DEPS: '$dep' is not a folder of the source tree"
    elif [[ "$(dirname "$dep")" != "$(dirname "$layer")" ]]; then
      report "$layer/DEPS: '$dep' is no layer beside $layer/"
    fi
    allowed["$layer $dep"]=1
  done <"$layer/DEPS"
}

read_layer() { # folder, what its DEPS lists
  if [[ -f "$1/DEPS" ]]; then
    read_deps "$1"
  elif has_sources "$1"; then
    report "$1/ holds C++ sources but no DEPS file: list the $2 its files may include"
  fi
}

for dir in */; do
  dir=${dir%/}
  # Build folders hold the compiler's own probe sources; they are not part of the tree.
  [[ -f "$dir/CMakeCache.txt" ]] && continue
  read_layer "$dir" folders
  [[ -n $(find "$dir" -mindepth 2 -maxdepth 2 -name DEPS -print -quit) ]] || continue
  split[$dir]=1
  for library in "$dir"/*/; do
    read_layer "${library%/}" libraries
  done
done

# Sets library to the library of a path inside a split folder, or to nothing.
library_of() { # path
  local top=${1%%/*} rest=${1#*/}
  library=
  [[ -n "${split[$top]:-}" && "$rest" == */* ]] || return 0 # not in a library of a split folder
  [[ -z "${layered[$top/${rest%%/*}]:-}" ]] || library="$top/${rest%%/*}"
}

# Every arrow the DEPS files allow, searched depth first: an arrow to a layer still on the path
# closes a circle.
declare -A state=() # layer -> on_path | finished
circle_from() { # layer, path so far
  local layer="$1" path="$2" key dep circle
  state[$layer]=on_path
  for key in "${!allowed[@]}"; do
    [[ "${key%% *}" == "$layer" ]] || continue
    dep=${key#* }
    [[ "$dep" != "$layer" && -n "${layered[$dep]:-}" ]] || continue
    if [[ "${state[$dep]:-}" == on_path ]]; then
      circle=" -> $path"
      report "DEPS run in a circle: $dep -> ${circle#*" -> $dep -> "} -> $dep"
    elif [[ -z "${state[$dep]:-}" ]]; then
      circle_from "$dep" "$path -> $dep"
    fi
  done
  state[$layer]=finished
}
for layer in "${!layered[@]}"; do
  [[ -n "${state[$layer]:-}" ]] || circle_from "$layer" "$layer"
done

sources=(--include='*.cpp' --include='*.cc' --include='*.h' --include='*.hpp' --include='*.inc' --include='*.in')
checked=0
for folder in "${!layered[@]}"; do
  [[ "$folder" != */* ]] || continue # libraries are read with their top-level folder
  checked=$((checked + $(grep -rlc "${sources[@]}" '' "$folder" | wc -l)))
  while IFS=: read -r file line_number line; do
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
    target=${BASH_REMATCH[2]}
    if [[ "${BASH_REMATCH[1]}" == '"' && -e "${file%/*}/$target" ]]; then
      target=$(realpath -m --relative-to="$root" "${file%/*}/$target")
    fi
    layer=${target%%/*}
    [[ "$layer" != "$target" ]] || continue # no folder: not a header of the tree's layers
    if [[ "$layer" == .. ]]; then
      report "$file:$line_number: includes $target, outside the source tree"
      continue
    fi
    [[ -d "$layer" && ! -f "$layer/CMakeCache.txt" ]] || continue
    if [[ -z "${allowed["$folder $layer"]:-}" ]]; then
      report "$file:$line_number: includes $target, but $folder/DEPS does not allow $layer/"
    elif [[ "$layer" == "$folder" ]]; then
      library_of "$file" && from=$library
      library_of "$target" && to=$library
      if [[ -n "$from" && -n "$to" && -z "${allowed["$from $to"]:-}" ]]; then
        report "$file:$line_number: includes $target, but $from/DEPS does not allow $to/"
      fi
    fi
  done < <(grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include' "$folder" || true)
done

if ((failures)); then
  echo "$failures include(s) or rule(s) cross the layers" >&2
  exit 1
fi
echo "layers: the includes of $checked files keep to their DEPS"
