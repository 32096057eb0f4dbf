# The configure flags of build/, sourced by tools/main.sh and tools/test.sh: both configure the
# folder alike, so that whichever runs second compiles nothing the first compiled. Release 12,
# also where tools/releases.sh or tools/release8.sh left the folder at another release.
build_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINDRAM_WERROR=ON -DLINDRAM_BUILD_BENCH=ON
  -DLINDRAM_HOST_RELEASE=12)
