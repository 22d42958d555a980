include(GoogleTest)

# Paths tests may use: the source tree, its Resources/ and the tests' own data.
set(VN_TEST_DEFINITIONS
  VN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  VN_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/Resources"
  VN_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")

# vn_add_gtest(NAME SOURCES ... LIBS ...): one GoogleTest binary whose cases CTest lists one by one,
# plus one more test, NAME.whole_shuffled (label "whole"), that runs the whole binary in one
# process twice in random orders, so a case that depends on what an earlier case left behind
# fails. The seed is printed first ("Randomizing tests' orders with a seed of N"); rerun with
# --gtest_shuffle --gtest_repeat=2 --gtest_random_seed=N to see the same order. It runs after
# the binary's one-case runs, as its cases write the same captures and files it does: the
# cases are the set-up of a CTest fixture that the whole run requires. So selecting cases
# (`-R X`, `-LE whole`) leaves the whole runs out, while selecting a whole run brings in its
# binary's cases first (leave them out with -FS .); a failed case leaves its whole run not run.
# RESOURCE_LOCK NAME keeps the binary's cases from running at the same time as each other
# (cases that write one shared file, such as the playthrough's contact sheet).
function(vn_add_gtest name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestProcessEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vn_test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${VN_TEST_DEFINITIONS})
  # Plain names (no printed parameter values, which for a struct are its bytes and change
  # from run to run): parameterized suites name their cases with a name generator.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES NO_PRETTY_TYPES
                       PROPERTIES FIXTURES_SETUP ${name}.cases ${lock})
  add_test(NAME ${name}.whole_shuffled COMMAND ${name} --gtest_shuffle --gtest_repeat=2)
  set_tests_properties(${name}.whole_shuffled PROPERTIES LABELS whole FIXTURES_REQUIRED ${name}.cases ${lock})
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

# vn_runnable(TARGET OUT_VAR): a program the build machine can start that runs TARGET, for a
# test whose script starts a built tool itself. Natively the tool; in a cross build a small
# script beside it that runs the tool through CMAKE_CROSSCOMPILING_EMULATOR.
function(vn_runnable target out_var)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(runner ${CMAKE_BINARY_DIR}/emulated/${target})
    get_property(made GLOBAL PROPERTY vn_runnable_${target})
    if(NOT made)
      list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
      file(GENERATE OUTPUT ${runner}
        CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      set_property(GLOBAL PROPERTY vn_runnable_${target} TRUE)
    endif()
    set(${out_var} ${runner} PARENT_SCOPE)
  else()
    set(${out_var} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()
