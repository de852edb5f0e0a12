# The project's version, in one place (project(VERSION) at the top level): a header for the
# programs' --version, a marked text in every library (what hostsim reports for a plug-in it
# loads on this system) and, on Windows, a version resource in every file built.
set(WIRE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version/wire_version.h.in ${WIRE_GENERATED_DIR}/wire_version.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version/version_mark.c.in ${WIRE_GENERATED_DIR}/version_mark.c @ONLY)
add_library(wire_version INTERFACE)
target_include_directories(wire_version INTERFACE ${WIRE_GENERATED_DIR})

# What Explorer's Details tab says of the files a customer installs; other files get a plain one.
set(WIRE_FILE_DESCRIPTIONS
  "axtech=ONA technology plug-in"
  "robotech=Fanuc technology plug-in"
  "tecread=TEC technology file plug-in"
  "tdbwire=Wire list from a GF TDB file"
  "m6check=Tool-change block check"
  "onadb=Creates an empty ONA technology database"
  "fanucdb=Builds the Fanuc technology database from a table"
  "hostsim=Stand-in host for the plug-ins"
  "ona_simulator=Stand-in for ONA's technology library")

function(wire_file_description target result)
  set(description "Wire-EDM companion tools: ${target}")
  foreach(entry IN LISTS WIRE_FILE_DESCRIPTIONS)
    if(entry MATCHES "^${target}=(.*)$")
      set(description "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${result} "${description}" PARENT_SCOPE)
endfunction()

# wire_stamp_version(DIR): stamps every program and library defined in DIR and below.
function(wire_stamp_version dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    if(NOT type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${WIRE_GENERATED_DIR}/version_mark.c)
    endif()
    if(WIN32)
      wire_file_description(${target} WIRE_DESCRIPTION)
      get_target_property(prefix ${target} PREFIX)
      if(NOT prefix)
        set(prefix "")
      endif()
      if(type STREQUAL "EXECUTABLE")
        set(WIRE_FILE_TYPE VFT_APP)
        set(WIRE_FILE_NAME ${target}.exe)
      else()
        set(WIRE_FILE_TYPE VFT_DLL)
        set(WIRE_FILE_NAME ${prefix}${target}.dll)
      endif()
      set(WIRE_TARGET ${target})
      configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version/version.rc.in
                     ${WIRE_GENERATED_DIR}/version/${target}.rc @ONLY)
      target_sources(${target} PRIVATE ${WIRE_GENERATED_DIR}/version/${target}.rc)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    wire_stamp_version(${subdirectory})
  endforeach()
endfunction()
