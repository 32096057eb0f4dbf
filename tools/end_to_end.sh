# Sourced by tools/releases.sh and tools/release8.sh: the end-to-end of one staged release.
# Needs $root (the checkout) and $work (a scratch folder).

# lindram describe without the lines that differ by release, and the decoded pages of the sample
# sheet that lindram plot prints.
end_to_end() {  # stage folder, output name
  local stage="$1" name="$2"
  mkdir -p "$work/$name/c"
  (cd "$work/$name" && LINDRAM_DRIVE_C="$work/$name/c" "$stage/lindram" describe >describe.txt &&
    LINDRAM_DRIVE_C="$work/$name/c" "$stage/lindram" plot --no-progress >/dev/null)
  grep -v -e '^driver path: ' -e '^driver version: ' "$work/$name/describe.txt" >"$work/$name/common.txt"
  "$root/tools/pwg_pages.py" "$work/$name/lindram-sample.pwg" >"$work/$name/pages.txt"
}

# The description must equal 12's but for the driver path and version, the pages must equal 12's.
same_as_12() {  # output name
  local name="$1"
  diff -u "$work/12/common.txt" "$work/$name/common.txt"
  diff -u "$work/12/pages.txt" "$work/$name/pages.txt"
  grep '^driver version: ' "$work/$name/describe.txt"
}
