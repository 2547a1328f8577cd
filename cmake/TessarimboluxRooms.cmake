# Library names: the library of a room is tess_<room> with the folder's "/" as "_" (board/ui:
# tess_board_ui); a room with two libraries adds the part's name (tess_places_clock). Each has
# the namespaced alias tess::<the same> (tess::board, tess::board_ui), and the rooms above link
# the alias, so a misspelt name fails at configure time instead of being taken for a system
# library.
#
# Headers are included by their path from the top of the source tree ("casting/cast_chart.h"),
# yet a library's PUBLIC include folder is not the source tree: it is a folder of the build,
# include/<library>/, that holds a link to each header of the library's own folders (those of
# its sources, and any header it lists), at that same path. A library and those linking it see
# exactly its own headers and, through its LIBS, those of the rooms below it; a header of a
# room above is not there, so the compiler refuses an upward include. Links keep the headers
# the source tree's own files, so an edit needs no copy step; a header added to a room's folder
# gets its link when the build is configured again, which its glob (CONFIGURE_DEPENDS) asks for.

# tess_expose_headers(TARGET SCOPE file...): links the headers among `file` (named relative to
# the current folder), and every header beside one of its sources, into the target's include
# folder, and adds that folder with SCOPE.
function(tess_expose_headers target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  set(headers "")
  foreach(file IN LISTS ARGN)
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(file MATCHES "\\.h$")
      list(APPEND headers ${path})
    elseif(file MATCHES "\\.cpp$")
      get_filename_component(folder ${path} DIRECTORY)
      file(GLOB beside CONFIGURE_DEPENDS ${folder}/*.h)
      list(APPEND headers ${beside})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  foreach(path IN LISTS headers)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
    get_filename_component(folder ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${path} ${root}/${relative} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# tess_alias(NAME): tess::<NAME without its tess_ prefix> for the library NAME.
# Each is recorded, so that tess_check_arrows() finds every library of the rooms.
function(tess_alias name)
  string(REGEX REPLACE "^tess_" "" short ${name})
  add_library(tess::${short} ALIAS ${name})
  set_property(GLOBAL APPEND PROPERTY TESS_LIBRARIES ${name})
endfunction()

# tess_library(NAME SOURCES file... [LIBS target...]): the static library of one room or of one
# part of a room. SOURCES are named relative to the current folder; LIBS are the libraries
# below it that it uses, and only those.
function(tess_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  tess_expose_headers(${name} PUBLIC ${L_SOURCES})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  tess_alias(${name})
endfunction()

# tess_header_library(NAME HEADERS file... [LIBS target...]): a room of headers only.
function(tess_header_library name)
  cmake_parse_arguments(L "" "" "HEADERS;LIBS" ${ARGN})
  add_library(${name} INTERFACE ${L_HEADERS})
  tess_expose_headers(${name} INTERFACE ${L_HEADERS})
  target_link_libraries(${name} INTERFACE ${L_LIBS})
  tess_alias(${name})
endfunction()
