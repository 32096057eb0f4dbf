# Settles the host release and the language of this build, and the build name derived from them.
# Every release-dependent behaviour reads the values generated here through
# platform/release/host_release.h; nothing else tests the release.

set(_releases 8 9.0 9.1 10.0 10.1 11.0 11.1 12)
if(NOT LINDRAM_HOST_RELEASE IN_LIST _releases)
  message(FATAL_ERROR "LINDRAM_HOST_RELEASE must be one of ${_releases}, not '${LINDRAM_HOST_RELEASE}'")
endif()
set(_languages en ge fr it sp ko sc tc)
if(NOT LINDRAM_LANGUAGE IN_LIST _languages)
  message(FATAL_ERROR "LINDRAM_LANGUAGE must be one of ${_languages}, not '${LINDRAM_LANGUAGE}'")
endif()
if(NOT LINDRAM_LANGUAGE STREQUAL "en")
  message(FATAL_ERROR "Only the English build (en) is made: the '${LINDRAM_LANGUAGE}' build needs "
    "its translated dialogs, colour, option, paper and media names and text tables, which this "
    "project does not have")
endif()

string(REPLACE "." ";" _parts "${LINDRAM_HOST_RELEASE}")
list(GET _parts 0 LINDRAM_HOST_GENERATION)
list(LENGTH _parts _n)
if(_n GREATER 1)
  list(GET _parts 1 LINDRAM_HOST_MINOR)
else()
  set(LINDRAM_HOST_MINOR 0)
endif()

# tarvo_vk42r63r_ + language + release tag (10.1, 11.0, 11.1, 12) + "_32" from 9.1 on + "_" + generation
set(_tag "")
if(LINDRAM_HOST_RELEASE STREQUAL "10.1")
  set(_tag 11)
elseif(LINDRAM_HOST_RELEASE STREQUAL "11.0")
  set(_tag 13)
elseif(LINDRAM_HOST_RELEASE STREQUAL "11.1")
  set(_tag 14)
elseif(LINDRAM_HOST_RELEASE STREQUAL "12")
  set(_tag 15)
endif()
set(_bits "")
if(LINDRAM_HOST_GENERATION GREATER 9 OR LINDRAM_HOST_RELEASE STREQUAL "9.1")
  set(_bits "_32")
endif()
set(LINDRAM_BUILD_NAME "tarvo_vk42r63r_${LINDRAM_LANGUAGE}${_tag}${_bits}_${LINDRAM_HOST_GENERATION}")
message(STATUS "Build name: ${LINDRAM_BUILD_NAME}")
# The resource library's name as the start-up failure message spells it.
string(REPLACE "tarvo_vk42r63r_" "TARVO_VK42R63R_" LINDRAM_RESOURCE_DLL_DISPLAY_NAME "${LINDRAM_BUILD_NAME}Res.dll")

# The host's library names carry its generation (corra11.dll); the imaging library QxImaging.dll
# is the same name in every release.
set(LINDRAM_HOST_LIBRARY_SUFFIX "${LINDRAM_HOST_GENERATION}")
# The library that holds the page image: the imaging library (QxImaging.dll) from 9 on, the older
# image engine library (KX80.dll) in 8. Only this one is staged; the device's sources choose by
# LINDRAM_PAGE_IMAGE_KX80 in host_release.h, which must agree.
if(LINDRAM_HOST_GENERATION EQUAL 8)
  set(LINDRAM_PAGE_IMAGE_LIBRARY lindram_kx80)
else()
  set(LINDRAM_PAGE_IMAGE_LIBRARY lindram_ovra)
endif()

set(LINDRAM_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/platform/release/release_config.h.in"
               "${LINDRAM_GENERATED_DIR}/release_config.h" @ONLY)
# The two switches that shape the device's classes alone (platform/release/host_release.h says
# what they are and checks them at compile time), so that the files that include a device header
# rebuild only when a switch changes, not for every release a build is reconfigured to.
if(LINDRAM_HOST_GENERATION GREATER 10 OR (LINDRAM_HOST_GENERATION EQUAL 10 AND LINDRAM_HOST_MINOR GREATER_EQUAL 1))
  set(LINDRAM_RELEASE_SWITCH_DEVICE_TRANSPARENCY 1)
else()
  set(LINDRAM_RELEASE_SWITCH_DEVICE_TRANSPARENCY 0)
endif()
if(LINDRAM_HOST_GENERATION EQUAL 8)
  set(LINDRAM_RELEASE_SWITCH_PAGE_IMAGE_KX80 1)
else()
  set(LINDRAM_RELEASE_SWITCH_PAGE_IMAGE_KX80 0)
endif()
configure_file("${CMAKE_SOURCE_DIR}/platform/release/release_switches.h.in"
               "${LINDRAM_GENERATED_DIR}/release_switches.h" @ONLY)
# The width of host texts alone, so that code that only handles text does not rebuild between
# the wide releases.
if(LINDRAM_HOST_GENERATION EQUAL 8)
  set(LINDRAM_HOST_TEXT_BITS 8)
else()
  set(LINDRAM_HOST_TEXT_BITS 16)
endif()
configure_file("${CMAKE_SOURCE_DIR}/platform/release/host_text_config.h.in"
               "${LINDRAM_GENERATED_DIR}/host_text_config.h" @ONLY)
# The release alone, for the tests' own table of rules; like release_config.h it is rewritten
# only when its text changes, and only the file of that table includes it.
configure_file("${CMAKE_SOURCE_DIR}/tests/support/release_under_test.h.in"
               "${LINDRAM_GENERATED_DIR}/release_under_test.h" @ONLY)
