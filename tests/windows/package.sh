#!/usr/bin/env bash
# The customer's package: unpacked into an empty folder, it holds exactly the customer's files,
# each with the build's version resource, and the plug-ins and programs work from that layout
# under wine: ona_checkreg, ona_import (against the stand-in ONA library), ona_start,
# Fanuc_Start, mstart, tdbwire and m6check. hostsim.exe and the stand-in library come from the
# build; they are not in the package.
# Usage: tests/windows/package.sh PACKAGE_ZIP WINDOWS_BIN   (WINEPREFIX names a started prefix)
set -uo pipefail
zip=$(realpath "$1")
win=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../examples" && pwd)
wine=/usr/lib/wine/wine64
export WINEDEBUG=-all WIRE_HEADLESS=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
pass() { echo "PASS package: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL package: $1: $2"; failed=$((failed + 1)); }
check() { local name=$1; shift; if "$@"; then pass "$name"; else fail "$name" "$*"; fi; }
winpath() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# hostsim.exe's report of a run in the site folder, without the CR of text mode.
hostsim() { (cd "$site" && "$wine" "$win/hostsim.exe" "$@" 2>"$work/hostsim.err" | tr -d '\r'); }

version=$(basename "$zip" | sed -n 's/^wire-tools-\(.*\)-win64\.zip$/\1/p')
[[ -n $version ]] || { echo "FAIL package: $zip is not named wire-tools-VERSION-win64.zip"; exit 1; }
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip") || { echo "FAIL package: unzip $zip"; exit 1; }
root=$work/unpacked/wire-tools-$version-win64

expected="CHANGELOG.txt
INSTALL.txt
data-tools/fanuc_standard.csv
data-tools/fanucdb.exe
data-tools/onadb.exe
plugins/axtech.dll
plugins/robotech.dll
plugins/tecread.dll
post/matl49.lst
post/messages.txt
post/wire/ONAaricut/ONATechWireMaterial.xml
programs/m6check.exe
programs/tdbwire.exe
registry/ona-library.reg"
actual=$(cd "$work/unpacked" && find . -type f | sed 's|^\./wire-tools-[^/]*/||' | LC_ALL=C sort)
check "only the customer's files, in one folder" test "$actual" == "$expected"
[[ $actual == "$expected" ]] || diff <(echo "$expected") <(echo "$actual")

# Version resources: the fixed part as Windows reads it (hostsim.exe asks GetFileVersionInfo for
# each plug-in it loads) and the strings of the Details tab in every file.
for file in "$root"/plugins/*.dll "$root"/programs/*.exe "$root"/data-tools/*.exe; do
  name=$(basename "$file")
  check "$name: version resource $version" \
    bash -c "tr -d '\\0' <'$file' | grep -aq 'FileVersion$version' && tr -d '\\0' <'$file' | grep -aq 'ProductVersion$version'"
done
for program in programs/tdbwire programs/m6check data-tools/onadb data-tools/fanucdb; do
  printed=$("$wine" "$root/$program.exe" --version 2>/dev/null | tr -d '\r')
  check "$(basename $program) --version" test "$printed" == "$(basename $program) $version"
  "$wine" "$root/$program.exe" --help 2>/dev/null | tr -d '\r' | head -1 >"$work/help"
  check "$(basename $program) --help" grep -q "^usage: $(basename $program) " "$work/help"
done
grep -q "^5208 \*Technology Import is finished!" <(tr -d '\r' <"$root/post/messages.txt")
check "message catalogue holds the import's messages" test $? -eq 0
check "INSTALL.txt is the installing section" grep -q "Installing at a customer" "$root/INSTALL.txt"

# A customer's site: the post-data folder from the package, the host's working folder above it.
site=$work/site
mkdir -p "$site"
cp -r "$root/post" "$site/post"
plugins=$(winpath "$root/plugins")
plugins_in_sed=$(sed 's|\\|\\\\|g' <<<"$plugins")
(cd "$site" && "$wine" "$root/data-tools/onadb.exe" 'post\ona\technology.mdb' >"$work/onadb.out" 2>&1)
check "onadb.exe creates post\\ona\\technology.mdb with its folder" test -f "$site/post/ona/technology.mdb"
(cd "$site" && "$wine" "$root/data-tools/fanucdb.exe" "$(winpath "$root/data-tools/fanuc_standard.csv")" \
  'post\Database\fanuc.mdb' >"$work/fanucdb.out" 2>&1)
check "fanucdb.exe creates post\\Database\\fanuc.mdb with its folder" test -f "$site/post/Database/fanuc.mdb"

# The registry template, edited as its comment says, names the stand-in library.
library=$(winpath "$win/ona_simulator.dll" | sed 's|\\|\\\\\\\\|g')
tr -d '\r' <"$root/registry/ona-library.reg" |
  sed "s|^\"VUSKLibrary64bit\"=.*|\"VUSKLibrary64bit\"=\"$library\"\n\"InstallDir\"=\"C:\\\\\\\\ONA\\\\\\\\Site\"|" >"$work/site.reg"
check "the registry template imports" "$wine" reg import "$(winpath "$work/site.reg")"

report=$(hostsim --string ONA --string 'SOFTWARE\ONA\Ax Demo' "$plugins\\axtech.dll" ona_checkreg)
check "ona_checkreg answers the imported key" test "$(jq -r '.globals_written["$_return"]' <<<"$report")" == 'C:\ONA\Site'
check "hostsim reads the plug-in's version resource" \
  test "$(jq -c '.plugins' <<<"$report")" == "[{\"name\":\"axtech\",\"version\":\"$version\"}]"

cp "$examples/ona/ona_catalogue.xml" "$examples/ona/messages.txt" "$site/"
sed -e "s|^load axtech|load $plugins_in_sed\\\\axtech.dll|" -e '/^registry /d' "$examples/ona/import.hsim" >"$site/import.hsim"
report=$(ONA_SIMULATOR_CATALOGUE=ona_catalogue.xml hostsim --script import.hsim)
check "ona_import imports from the library the registry names" test "$(jq '.calls[0].returned' <<<"$report")" == 1
check "ona_import writes the list files" test -s "$site/post/matlde.lst" -a -s "$site/post/wiretde.lst"

sed "s|^load axtech|load $plugins_in_sed\\\\axtech.dll|" "$examples/ona/choose.hsim" >"$site/choose.hsim"
report=$(hostsim --script choose.hsim)
check "ona_start hands the chosen technology over" test "$(jq '.blocks["50000"][0]' <<<"$report")" == 1

sed "s|^load robotech|load $plugins_in_sed\\\\robotech.dll|" "$examples/robotech/choose.hsim" >"$site/fanuc.hsim"
report=$(hostsim --script fanuc.hsim)
check "Fanuc_Start hands the chosen technology over" test "$(jq '.blocks["40000"][0]' <<<"$report")" == 1

cp "$examples/tec/sample.tec" "$site/"
report=$(hostsim "$plugins\\tecread.dll" mstart --string sample.tec)
check "mstart reads a TEC file into block 32000" test "$(jq '.calls[0].result' <<<"$report")" == 32000

mkdir -p "$site/tdb"
cp "$examples/tdbwire/wires.lst" "$examples/tdbwire/sample.dat" "$site/tdb/"
(cd "$site/tdb" && printf 'wires.lst\nsample.dat\n' | "$wine" "$root/programs/tdbwire.exe" "$(winpath "$site/tdb")" >/dev/null 2>&1)
check "tdbwire.exe writes the new list into the work folder" \
  cmp -s "$site/tdb/Vertex_2_3_Challange_W.lst" "$examples/tdbwire/expected/Vertex_2_3_Challange_W.lst"

cp "$examples/m6check/sample.nc" "$site/"
(cd "$site" && "$wine" "$root/programs/m6check.exe" sample.nc >/dev/null 2>&1)
check "m6check.exe writes sample.tap" grep -q "M06" "$site/sample.tap"

echo "package: $passed passed, $failed failed"
((failed == 0))
