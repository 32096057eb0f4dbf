# The layers as a build fact. Every top-level source folder has a DEPS file that lists, one
# "+folder" a line, the top-level folders its files may include (its own among them); a folder
# split into libraries (platform/) has one in each library folder as well, listing the libraries
# beside it ("+platform/win"). For each such folder or library the build makes an include root in
# the build tree that holds links to those folders only, and a target compiles against the root
# of the folder or library its sources live in: an include that crosses the layers does not
# compile. tools/check_layers.sh checks the same files on the text of every include, for what an
# include root cannot catch (relative paths, a header that a linked library's root lets through).

# Reads the folders that <folder>/DEPS allows into <out>.
function(lindram_layer_rules folder out)
  set(deps "${CMAKE_SOURCE_DIR}/${folder}/DEPS")
  if(NOT EXISTS "${deps}")
    message(FATAL_ERROR "${folder}/ has no DEPS file: list the folders its files may include")
  endif()
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${deps}")
  file(STRINGS "${deps}" lines REGEX "^\\+")
  set(allowed "")
  foreach(line IN LISTS lines)
    string(SUBSTRING "${line}" 1 -1 dep)
    string(STRIP "${dep}" dep)
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${dep}")
      message(FATAL_ERROR "${folder}/DEPS allows '${dep}', which is not a folder of the source tree")
    endif()
    list(APPEND allowed "${dep}")
  endforeach()
  set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

# Gives <target> the include root of the top-level <folder> and the generated headers; called
# from inside a library of a split folder, the root of that library. The root is public, so a
# target that links a library of another folder compiles with that folder's root as well: the
# code of each folder is compiled in a library of its own, and a library that gathers several
# (the driver library) compiles nothing itself.
function(lindram_layer_includes target folder)
  file(RELATIVE_PATH inside "${CMAKE_SOURCE_DIR}/${folder}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX MATCH "^[^/.][^/]*" library "${inside}")
  if(library AND EXISTS "${CMAKE_SOURCE_DIR}/${folder}/${library}/DEPS")
    set(folder "${folder}/${library}")
  endif()
  string(REPLACE "/" "." root_name "${folder}")
  set(root "${CMAKE_BINARY_DIR}/include/${root_name}")
  get_property(made GLOBAL PROPERTY LINDRAM_LAYER_ROOTS)
  if(NOT folder IN_LIST made)
    lindram_layer_rules("${folder}" allowed)
    # Made anew at every configure, so that a folder taken out of DEPS is gone from the root.
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}")
    foreach(dep IN LISTS allowed)
      get_filename_component(parent "${root}/${dep}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${dep}" "${root}/${dep}" SYMBOLIC)
    endforeach()
    set_property(GLOBAL APPEND PROPERTY LINDRAM_LAYER_ROOTS "${folder}")
  endif()
  target_include_directories(${target} PUBLIC "${root}" "${LINDRAM_GENERATED_DIR}")
endfunction()
