add_library(lindram_warnings INTERFACE)
target_compile_options(lindram_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion -Wformat=2
  -Wimplicit-fallthrough)
# GCC 12 reports overlapping copies that cannot happen inside std::string concatenation when
# optimising (its bug 105329); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(lindram_warnings INTERFACE -Wno-restrict)
endif()
if(LINDRAM_WERROR)
  target_compile_options(lindram_warnings INTERFACE -Werror)
endif()

if(LINDRAM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
