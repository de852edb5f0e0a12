# Stages and zips the customer's package. Run by the release_package target with
# -DSOURCE_DIR -DBIN_DIR -DSTAGE_DIR -DVERSION -DZIP.
set(name wire-tools-${VERSION}-win64)
set(root ${STAGE_DIR}/${name})
file(REMOVE_RECURSE ${STAGE_DIR})

# Windows files, in Windows form (CR LF), from a text of the repository.
function(write_windows_text target text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${target} "${text}")
endfunction()

file(COPY ${BIN_DIR}/axtech.dll ${BIN_DIR}/robotech.dll ${BIN_DIR}/tecread.dll DESTINATION ${root}/plugins)
file(COPY ${BIN_DIR}/tdbwire.exe ${BIN_DIR}/m6check.exe DESTINATION ${root}/programs)
file(COPY ${BIN_DIR}/onadb.exe ${BIN_DIR}/fanucdb.exe DESTINATION ${root}/data-tools)
file(READ ${SOURCE_DIR}/examples/robotech/fanuc_standard.csv table)
write_windows_text(${root}/data-tools/fanuc_standard.csv "${table}")
file(READ ${SOURCE_DIR}/packaging/ona-library.reg registry)
write_windows_text(${root}/registry/ona-library.reg "${registry}")

# The example post-data tree: the Fanuc material list and ONA's translation file.
file(COPY ${SOURCE_DIR}/examples/robotech/matl49.lst DESTINATION ${root}/post)
file(COPY ${SOURCE_DIR}/examples/ona/post/wire DESTINATION ${root}/post)

# The message catalogue: every message number the plug-ins use, with its default text, read
# from their sources so that it cannot drift. One text per number (the first found).
file(GLOB_RECURSE sources ${SOURCE_DIR}/dlls/*/src/*.cpp ${SOURCE_DIR}/dlls/*/src/*.h
     ${SOURCE_DIR}/dlls/wire/*/src/*.cpp ${SOURCE_DIR}/dlls/wire/*/src/*.h)
list(SORT sources)
set(numbers "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "[0-9][0-9][0-9], *\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "(^|[^0-9.])[0-9][0-9][0-9][0-9]?, *\"[^\"]*\"" pairs "${line}")
    foreach(pair IN LISTS pairs)
      string(REGEX REPLACE "^[^0-9]*([0-9]+), *\"([^\"]*)\"$" "\\1" number "${pair}")
      string(REGEX REPLACE "^[^0-9]*([0-9]+), *\"([^\"]*)\"$" "\\2" text "${pair}")
      if(NOT DEFINED text_${number})
        set(text_${number} "${text}")
        list(APPEND numbers ${number})
      endif()
    endforeach()
  endforeach()
endforeach()
list(SORT numbers COMPARE NATURAL)
set(catalogue "")
foreach(number IN LISTS numbers)
  string(APPEND catalogue "${number} ${text_${number}}\n")
endforeach()
write_windows_text(${root}/post/messages.txt "${catalogue}")

# INSTALL.txt is README's "Installing at a customer" section, so the two never differ.
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "\n## Installing at a customer\n" begin)
if(begin EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"Installing at a customer\"")
endif()
string(SUBSTRING "${readme}" ${begin} -1 section)
string(SUBSTRING "${section}" 1 -1 section)
string(FIND "${section}" "\n## " end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${section}" 0 ${end} section)
endif()
write_windows_text(${root}/INSTALL.txt "Wire-EDM companion tools ${VERSION}\n\n${section}\n")
file(READ ${SOURCE_DIR}/CHANGELOG.md changelog)
write_windows_text(${root}/CHANGELOG.txt "${changelog}")

get_filename_component(zip_folder ${ZIP} DIRECTORY)
file(MAKE_DIRECTORY ${zip_folder})
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${name}
                WORKING_DIRECTORY ${STAGE_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot write ${ZIP}")
endif()
message(STATUS "Wrote ${ZIP}")
