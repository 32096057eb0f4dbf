# Adds every listed sub-folder. A listed folder without a CMakeLists.txt is an error, so that a
# folder that is missing or renamed cannot drop its libraries or tests while configuration
# still succeeds: list a folder when it is added, not before.
function(lindram_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      file(RELATIVE_PATH where "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
      message(FATAL_ERROR "${where}/CMakeLists.txt does not exist: this folder is listed for the build")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
