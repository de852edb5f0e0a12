# Feature code (dlls/, tools/) speaks only C++ and platform/: no OS or engine headers, no
# platform #ifdefs. Run with -DSOURCE_DIR=<repository>.
file(GLOB_RECURSE sources "${SOURCE_DIR}/dlls/*.h" "${SOURCE_DIR}/dlls/*.hpp" "${SOURCE_DIR}/dlls/*.cpp"
     "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.hpp" "${SOURCE_DIR}/tools/*.cpp")
set(forbidden_headers windows\\.h|winreg\\.h|commdlg\\.h|sql\\.h|sqlext\\.h|odbcinst\\.h|dlfcn\\.h|unistd\\.h|fcntl\\.h|sqlite3\\.h|unicode/[a-z]+\\.h|sys/[a-z_]+\\.h|pthread\\.h|dirent\\.h)
set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*(include|if|ifdef|ifndef|elif)")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](${forbidden_headers})[>\"]" OR line MATCHES "_WIN32|__linux__|__unix__|_MSC_VER|__APPLE__")
      string(APPEND faults "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Feature code reaches past platform/:\n${faults}")
endif()
