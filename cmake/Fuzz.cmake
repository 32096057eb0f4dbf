# The fuzz build: every compile carries libFuzzer's coverage instrumentation, so that a fuzz
# target sees the edges of every library it links, not only of its harness; the harnesses add
# the fuzzer's own main (fuzz/CMakeLists.txt). Set before any folder is added.
if(LINDRAM_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
