# Feature code (dlls/, tools/) and the code around it (host/, bench/, fuzz/, simulators/) speak
# only C++ and platform/'s public headers: no OS or engine headers, no platform #ifdefs, nothing
# of platform/src (neither included nor put on an include path). Run with -DSOURCE_DIR=<repository>.
cmake_minimum_required(VERSION 3.25)
set(checked_folders dlls tools host bench fuzz simulators)
set(sources "")
foreach(folder IN LISTS checked_folders)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND sources ${found})
endforeach()
set(forbidden_headers windows\\.h|winreg\\.h|commdlg\\.h|sql\\.h|sqlext\\.h|odbcinst\\.h|dlfcn\\.h|unistd\\.h|fcntl\\.h|sqlite3\\.h|unicode/[a-z]+\\.h|sys/[a-z_]+\\.h|pthread\\.h|dirent\\.h)

# The few measuring and fuzzing programs that need more, each with the one header it may use
# (file relative to the repository, then the header):
#  - m6_bench times m6check as a child process: POSIX spawn and wait (benchmarks run on Linux only).
#  - ona_import_bench measures the bare engine as the floor the import is compared with.
#  - the fuzz targets' scratch files carry the process id, so parallel fuzz jobs never share one
#    (fuzz targets are built on Linux with clang only).
set(allowed
  "bench/m6_bench.cpp|sys/wait.h"
  "bench/ona_import_bench.cpp|sqlite3.h"
  "fuzz/temp_file.h|unistd.h")

set(faults "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*(include|if|ifdef|ifndef|elif)")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](${forbidden_headers})[>\"]")
      if("${relative}|${CMAKE_MATCH_1}" IN_LIST allowed)
        continue()
      endif()
      string(APPEND faults "  ${source}: ${line}\n")
    elseif(line MATCHES "_WIN32|__linux__|__unix__|_MSC_VER|__APPLE__|#[ \t]*include[ \t]*\"[^\"]*platform/src/")
      string(APPEND faults "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()
foreach(folder IN LISTS checked_folders)
  file(GLOB_RECURSE build_files "${SOURCE_DIR}/${folder}/CMakeLists.txt" "${SOURCE_DIR}/${folder}/*.cmake")
  foreach(build_file IN LISTS build_files)
    file(STRINGS "${build_file}" lines REGEX "platform/src")
    foreach(line IN LISTS lines)
      string(APPEND faults "  ${build_file}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Code outside platform/ reaches past it:\n${faults}")
endif()
