# Compiles through ccache when it is installed, so that the builds of one CI run (the normal and
# the sanitizer build, the host releases, release 8) compile what they share once. The source
# folder is the cache's base, and the working folder is left out of its key, so that build folders
# side by side in one checkout (build, build-asan, build-8, build-releases) share their objects.
# A launcher given on the command line is kept; -DLINDRAM_CCACHE=OFF compiles directly.
option(LINDRAM_CCACHE "Compile through ccache when it is installed" ON)
if(LINDRAM_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(LINDRAM_CCACHE_PROGRAM ccache)
  if(LINDRAM_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        "${LINDRAM_CCACHE_PROGRAM}")
    message(STATUS "Compiling through ${LINDRAM_CCACHE_PROGRAM}")
  endif()
endif()
