# The staged tree, laid out as an installation would be:
#   stage/lindram, stage/<host library>.dll, stage/drv/, stage/drivers/<build>.vrd,
#   stage/drivers/<lang>/<build>Res.dll, stage/drivers/<lang>/<build>.DRC
# Hosts before 11 have no language folder: the resource library and the capability file lie
# beside the driver.
set(LINDRAM_STAGE_DIR "${CMAKE_BINARY_DIR}/stage")
set(LINDRAM_DRIVERS_DIR "${LINDRAM_STAGE_DIR}/drivers")
if(LINDRAM_HOST_GENERATION GREATER_EQUAL 11)
  set(LINDRAM_LANGUAGE_DIR "${LINDRAM_DRIVERS_DIR}/${LINDRAM_LANGUAGE}")
else()
  set(LINDRAM_LANGUAGE_DIR "${LINDRAM_DRIVERS_DIR}")
endif()
# A reconfigure to another release stages into the same folder: clear what another release
# left, so the staged tree holds exactly this build's files.
file(GLOB _staged_files "${LINDRAM_DRIVERS_DIR}/*" "${LINDRAM_DRIVERS_DIR}/*/*")
foreach(_file IN LISTS _staged_files)
  if(NOT IS_DIRECTORY "${_file}" AND NOT _file MATCHES "/${LINDRAM_BUILD_NAME}(Res\\.dll|\\.vrd|\\.DRC)$")
    file(REMOVE "${_file}")
  endif()
endforeach()
file(GLOB _stale_libraries "${LINDRAM_STAGE_DIR}/*[0-9].dll")
foreach(_file IN LISTS _stale_libraries)
  if(_file MATCHES "/(corra|morvane|qv|qvutil|vomra)[0-9]+\\.dll$" AND
     NOT _file MATCHES "/[a-z]+${LINDRAM_HOST_GENERATION}\\.dll$")
    file(REMOVE "${_file}")
  endif()
endforeach()
# Of the two page image libraries only the release's own is staged; the other is built, for its
# own tests, outside the staged tree.
set(LINDRAM_UNSTAGED_DIR "${CMAKE_BINARY_DIR}/unstaged")
foreach(_file IN ITEMS QxImaging.dll KX80.dll)
  if(NOT (_file STREQUAL "QxImaging.dll" AND LINDRAM_PAGE_IMAGE_LIBRARY STREQUAL "lindram_ovra") AND
     NOT (_file STREQUAL "KX80.dll" AND LINDRAM_PAGE_IMAGE_LIBRARY STREQUAL "lindram_kx80"))
    file(REMOVE "${LINDRAM_STAGE_DIR}/${_file}")
  endif()
endforeach()
if(LINDRAM_HOST_GENERATION LESS 11 AND IS_DIRECTORY "${LINDRAM_DRIVERS_DIR}/${LINDRAM_LANGUAGE}")
  file(REMOVE_RECURSE "${LINDRAM_DRIVERS_DIR}/${LINDRAM_LANGUAGE}")
endif()
file(MAKE_DIRECTORY "${LINDRAM_STAGE_DIR}" "${LINDRAM_DRIVERS_DIR}" "${LINDRAM_LANGUAGE_DIR}")

# A host library stand-in: one shared library under its Windows file name, loaded once per
# process, found beside the host program and, for the driver, one folder up.
function(lindram_host_library target file_name)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${file_name}" SUFFIX ".dll"
    LIBRARY_OUTPUT_DIRECTORY "${LINDRAM_STAGE_DIR}"
    BUILD_RPATH "$ORIGIN")
  target_link_libraries(${target} PRIVATE lindram_warnings)
  lindram_layer_includes(${target} platform)
endfunction()

# A page image library that this release's host does not have: built for its own tests only.
function(lindram_unstaged_library target)
  if(NOT target STREQUAL LINDRAM_PAGE_IMAGE_LIBRARY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${LINDRAM_UNSTAGED_DIR}")
  endif()
endfunction()
