# wire_add_gtest(NAME SOURCES ... LIBS ... [LABEL label] [SLOW filter...] [POSIX_ONLY filter...]):
# one GoogleTest executable, linked with tests/support (wire_test_support), registered with CTest.
# Each test carries one label: LABEL (default `unit`), or `slow` where it matches a SLOW filter
# (those take seconds each; the direct shuffled pass of ./run test leaves them to ctest), or in
# the Windows build `wine`. POSIX_ONLY filters name the tests that do not apply to the Windows
# build, which does not register them. The executable joins gtest_binaries.txt (below).
function(wire_add_gtest name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS;SLOW;POSIX_ONLY" ${ARGN})
  if(NOT BUILD_TESTING)
    # Declared, so that a component's further lines about it hold, but neither built nor run.
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main wire_test_support)

  # gtest filters: "positive-negative", each a ':'-separated list.
  list(JOIN ARG_SLOW ":" slow)
  set(direct_run "$<TARGET_FILE:${name}>")
  if(slow)
    string(APPEND direct_run "\t--gtest_filter=*-${slow}")
  endif()
  set_property(GLOBAL APPEND PROPERTY WIRE_GTEST_RUNS "${direct_run}")

  set(label ${ARG_LABEL})
  if(NOT label)
    set(label unit)
  endif()
  set(slow_label slow)
  set(left_out)
  if(CMAKE_CROSSCOMPILING)
    set(label wine)
    set(slow_label wine)
    list(JOIN ARG_POSIX_ONLY ":" left_out)
    # The test programs run under an emulator, which is started for test runs only.
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  set(negative ${slow} ${left_out})
  list(REMOVE_ITEM negative "")
  list(JOIN negative ":" negative)
  set(filter "*")
  if(negative)
    set(filter "*-${negative}")
  endif()
  gtest_discover_tests(${name} ${discovery} DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}"
                       TEST_LIST ${name}_TESTS PROPERTIES LABELS ${label})
  if(slow)
    if(left_out)
      string(APPEND slow "-${left_out}")
    endif()
    gtest_discover_tests(${name} ${discovery} DISCOVERY_TIMEOUT 60 TEST_FILTER "${slow}"
                         TEST_LIST ${name}_SLOW_TESTS PROPERTIES LABELS ${slow_label})
  endif()
endfunction()

# wire_write_gtest_list(): writes gtest_binaries.txt, a line per test executable: its full path,
# and after a tab a filter without its slow tests where it has any. Call once, after every component.
function(wire_write_gtest_list)
  if(NOT BUILD_TESTING)
    return()
  endif()
  get_property(runs GLOBAL PROPERTY WIRE_GTEST_RUNS)
  list(JOIN runs "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/gtest_binaries.txt CONTENT "${content}\n")
endfunction()

# wire_add_plugin(NAME SOURCES ...): a host plug-in library. Only the exports are visible,
# so each plug-in keeps its own copy of the host binding and its caches.
function(wire_add_plugin name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE hostapi platform)
endfunction()
