# The staged tree, laid out as an installation would be:
#   stage/lindram, stage/<host library>.dll, stage/drv/, stage/drivers/<build>.vrd,
#   stage/drivers/<lang>/<build>Res.dll, stage/drivers/<lang>/<build>.DRC
set(LINDRAM_STAGE_DIR "${CMAKE_BINARY_DIR}/stage")
set(LINDRAM_DRIVERS_DIR "${LINDRAM_STAGE_DIR}/drivers")
set(LINDRAM_LANGUAGE_DIR "${LINDRAM_DRIVERS_DIR}/${LINDRAM_LANGUAGE}")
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
