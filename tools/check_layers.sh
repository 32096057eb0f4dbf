#!/usr/bin/env bash
# Checks every #include of the source tree against the DEPS file of the top-level folder that
# holds the including file (see cmake/Layers.cmake). An include names a layer when its first
# path component is a top-level folder of the tree; anything else (the standard library,
# system and third-party headers, generated headers) is not checked. A quoted include that
# exists beside the including file is taken by where it lands, so "../" cannot go around the
# rules. Every top-level folder that holds C++ sources must have a DEPS file.
#
# Usage: tools/check_layers.sh [source-root]   (default: the tree this script lives in)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)
cd "$root"

declare -A allowed=()  # "folder dep" -> 1
declare -A layered=()  # folder -> 1 for every folder with a DEPS file
failures=0

report() {
  echo "$1" >&2
  failures=$((failures + 1))
}

for dir in */; do
  dir=${dir%/}
  # Build folders hold the compiler's own probe sources; they are not part of the tree.
  [[ -f "$dir/CMakeCache.txt" ]] && continue
  if [[ -f "$dir/DEPS" ]]; then
    layered[$dir]=1
    while read -r line || [[ -n "$line" ]]; do # the last line may lack its newline
      [[ "$line" == +* ]] || continue
      dep=${line#+}
      dep=${dep//[[:space:]]/}
      [[ -d "$dep" ]] || report "$dir/DEPS: '$dep' is not a folder of the source tree"
      allowed["$dir $dep"]=1
    done <"$dir/DEPS"
  elif [[ -n $(find "$dir" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print -quit) ]]; then
    report "$dir/ holds C++ sources but no DEPS file: list the folders its files may include"
  fi
done

sources=(--include='*.cpp' --include='*.cc' --include='*.h' --include='*.hpp' --include='*.inc' --include='*.in')
checked=0
for folder in "${!layered[@]}"; do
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
    elif [[ -d "$layer" && ! -f "$layer/CMakeCache.txt" && -z "${allowed["$folder $layer"]:-}" ]]; then
      report "$file:$line_number: includes $target, but $folder/DEPS does not allow $layer/"
    fi
  done < <(grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include' "$folder" || true)
done

if ((failures)); then
  echo "$failures include(s) cross the layers" >&2
  exit 1
fi
echo "layers: the includes of $checked files keep to their DEPS"
