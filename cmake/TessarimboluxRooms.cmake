# tess_library(NAME SOURCES file... [LIBS target...]): the static library of one room or of one
# part of a room. SOURCES are named relative to the current folder. Headers are included from
# the top of the source tree ("casting/cast_chart.h"); LIBS are the libraries below it that it
# uses, and only those.
function(tess_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()
