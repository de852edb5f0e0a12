#!/usr/bin/env bash
# What users drop into the host or run: each DLL exports exactly its entry points, the programs
# are Windows programs without a console, and every file imports only DLLs that Windows has.
# Usage: tests/windows/deliverables.sh WINDOWS_BIN_FOLDER
set -euo pipefail
bin=$1
objdump=x86_64-w64-mingw32-objdump
failures=0
fail() { echo "FAIL $1: $2" >&2; failures=$((failures + 1)); }

# DLLs every 64-bit Windows has (the C runtime msvcrt.dll among them).
system_dlls='^(advapi32|comctl32|comdlg32|gdi32|kernel32|msvcrt|odbc32|odbccp32|user32|version)\.dll$'

exports_of() {  # the names of the export table's name pointer list, sorted
  "$objdump" -p "$1" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' | sort | tr '\n' ' ' | sed 's/ $//'
}

check_imports() {
  local file=$1 dll
  while read -r dll; do
    [[ ${dll,,} =~ $system_dlls ]] || fail "$file" "imports $dll, which Windows does not have"
  done < <("$objdump" -p "$bin/$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
}

check_dll() {  # check_dll FILE EXPORT...
  local file=$1 wanted actual
  shift
  wanted=$(printf '%s\n' "$@" | sort | tr '\n' ' ' | sed 's/ $//')
  actual=$(exports_of "$bin/$file")
  [[ $actual == "$wanted" ]] || fail "$file" "exports '$actual', expected '$wanted'"
  check_imports "$file"
}

check_program() {  # check_program FILE: a Windows (GUI) subsystem program
  [[ $("$objdump" -p "$bin/$1") =~ $'\n'Subsystem[[:space:]]+00000002 ]] ||
    fail "$1" "is not a Windows-subsystem program"
  check_imports "$1"
}

check_dll axtech.dll ona_checkreg ona_import ona_start
check_dll robotech.dll Fanuc_Start
check_dll tecread.dll mstart
check_program tdbwire.exe
check_program m6check.exe
check_imports hostsim.exe
check_imports ona_simulator.dll

# Every Windows file carries the build's version resource (Explorer's Details tab).
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$bin/../CMakeCache.txt")
for file in "$bin"/*.exe "$bin"/*.dll; do
  tr -d '\0' <"$file" | grep -a "FileVersion$version" >/dev/null ||
    fail "$(basename "$file")" "has no version resource $version"
done

((failures == 0)) || exit 1
echo "deliverables: exports, subsystems and imports as expected"
