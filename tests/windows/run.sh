#!/usr/bin/env bash
# The wine suite: the deliverables' exports and imports, the unit tests of the Windows build
# (ctest, with wine as the emulator) and the end-to-end comparison with the Linux build,
# headless, in a fresh wine prefix in the build folder.
# Usage: tests/windows/run.sh WINDOWS_BUILD_FOLDER LINUX_BIN_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
linux_bin=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

"$here/deliverables.sh" "$build/bin"

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WIRE_HEADLESS=1
# No Mono or Gecko install prompts.
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# A started prefix keeps its server up; otherwise services wine starts for the first program
# hold ctest's output pipe open for minutes.
wineserver -p
trap 'wineserver -k || true' EXIT
/usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 </dev/null

# wine's odbc32 hands ODBC to unixODBC. The ODBC engine's tests (platform_tests, Odbc*)
# reach Debian's SQLite ODBC driver under the name "SQLite3", registered in a set-up folder of
# our own rather than the system's.
sqlite_odbc=$(dpkg -L libsqliteodbc | grep '/libsqlite3odbc\.so$')
export ODBCSYSINI=$build/odbc ODBCINI=$build/odbc/odbc.ini
mkdir -p "$ODBCSYSINI"
printf '[SQLite3]\nDescription=SQLite3 ODBC driver\nDriver=%s\n' "$sqlite_odbc" >"$ODBCSYSINI/odbcinst.ini"
: >"$ODBCINI"

# The unit tests of the Windows build carry the label wine; those that do not apply to it are
# left out where their test program is added (POSIX_ONLY of wire_add_gtest).
(cd "$build" && ctest -j2 --timeout 120 --output-on-failure -L wine)

"$here/e2e.sh" "$build/bin" "$linux_bin"
# The customer's package, unpacked and run from its own layout.
cmake --build "$build" --target release_package >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
"$here/package.sh" "$here/../../build/package/wire-tools-$version-win64.zip" "$build/bin"
# Real windows under Xvfb: the RealWindow unit tests and ona_start's dialog, with a screenshot.
"$here/real_window.sh" "$build/bin" "$build/ona_dialog.png"
