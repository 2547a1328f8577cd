# tess_gtest(NAME SOURCES... LIBS ...): a GoogleTest program registered with ctest.
function(tess_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tess_qtest(NAME SOURCES... LIBS ...): a Qt Test program run on the offscreen platform.
function(tess_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tess_gtests(LIBS target... TESTS name...) and tess_qtests(...): one program per name, built
# from name.cpp of the current folder.
function(tess_gtests)
  cmake_parse_arguments(T "" "" "LIBS;TESTS" ${ARGN})
  foreach(name IN LISTS T_TESTS)
    tess_gtest(${name} SOURCES ${name}.cpp LIBS ${T_LIBS})
  endforeach()
endfunction()
function(tess_qtests)
  cmake_parse_arguments(T "" "" "LIBS;TESTS" ${ARGN})
  foreach(name IN LISTS T_TESTS)
    tess_qtest(${name} SOURCES ${name}.cpp LIBS ${T_LIBS})
  endforeach()
endfunction()

# tess_needs_cli(test...): test programs that run tessarimbolux-cli (found beside themselves)
# get it built first.
function(tess_needs_cli)
  foreach(t IN LISTS ARGN)
    add_dependencies(${t} tessarimbolux-cli vestrel)
  endforeach()
endfunction()

# tess_benchmark(NAME SOURCES... LIBS ...): a Google Benchmark program (not a test).
function(tess_benchmark name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
