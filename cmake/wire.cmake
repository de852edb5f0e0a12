# wire_add_gtest(NAME SOURCES ... LIBS ... [LABEL label] [SLOW filter...] [POSIX_ONLY filter...]):
# one GoogleTest executable registered with CTest. Its tests carry LABEL (default `unit`); those
# matching a SLOW filter carry `slow` as well. POSIX_ONLY filters name the tests that do not
# apply to the Windows build, which does not register them; there every test carries `wine`.
# Each links tests/support (wire_test_support). The executable joins gtest_binaries.txt in the build folder, the list `./run test` runs
# directly and shuffled.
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
  set_property(GLOBAL APPEND PROPERTY WIRE_GTEST_TARGETS ${name})

  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  set(labels ${ARG_LABEL})
  set(left_out)
  if(CMAKE_CROSSCOMPILING)
    list(APPEND labels wine)
    set(left_out ${ARG_POSIX_ONLY})
    # The test programs run under an emulator, which is started for test runs only.
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  # gtest filters: "positive-negative", each a ':'-separated list.
  set(negative ${ARG_SLOW} ${left_out})
  list(JOIN negative ":" negative)
  set(filter "*")
  if(negative)
    set(filter "*-${negative}")
  endif()
  gtest_discover_tests(${name} ${discovery} DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}"
                       TEST_LIST ${name}_TESTS PROPERTIES LABELS "${labels}")
  if(ARG_SLOW)
    list(JOIN ARG_SLOW ":" slow)
    if(left_out)
      list(JOIN left_out ":" left_out)
      string(APPEND slow "-${left_out}")
    endif()
    gtest_discover_tests(${name} ${discovery} DISCOVERY_TIMEOUT 60 TEST_FILTER "${slow}"
                         TEST_LIST ${name}_SLOW_TESTS PROPERTIES LABELS "${labels};slow")
  endif()
endfunction()

# wire_write_gtest_list(): writes gtest_binaries.txt, one test executable's full path a line.
# Call once, after every component has been added.
function(wire_write_gtest_list)
  if(NOT BUILD_TESTING)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY WIRE_GTEST_TARGETS)
  set(paths)
  foreach(target IN LISTS targets)
    list(APPEND paths "$<TARGET_FILE:${target}>")
  endforeach()
  list(JOIN paths "\n" content)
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
