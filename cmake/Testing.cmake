include(GoogleTest)

# Paths tests may use: the source tree, its Resources/ and the tests' own data.
set(VN_TEST_DEFINITIONS
  VN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  VN_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/Resources"
  VN_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")

# vn_add_gtest(NAME SOURCES ... LIBS ...): one GoogleTest binary whose cases CTest lists one by one.
function(vn_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestProcessEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vn_test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${VN_TEST_DEFINITIONS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# vn_add_fuzzer(NAME SOURCE LIBS ...): with VN_FUZZ a libFuzzer binary; otherwise a replay
# binary that runs the seed corpus tests/fuzz/corpus/NAME as a regression test.
function(vn_add_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE ${VN_TEST_DEFINITIONS})
  if(VN_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    add_test(NAME fuzz_replay.${name}
             COMMAND ${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  endif()
endfunction()
