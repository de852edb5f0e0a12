#!/usr/bin/env bash
# End-to-end runs of the Windows files under wine, headless, on the bundled examples: each run
# is repeated with the Linux build on a copy of the same inputs, and the two must agree byte for
# byte (files as written; printed output without the CR that text mode adds to its line ends).
# Usage: tests/windows/e2e.sh WINDOWS_BIN LINUX_BIN   (WINEPREFIX names a started prefix)
set -uo pipefail
win=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
wine=/usr/lib/wine/wine64
export WINEDEBUG=-all WIRE_HEADLESS=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1: $2"; failed=$((failed + 1)); }

# same NAME FILE...: the files of the run under w/ and l/ are identical (CR kept).
same() {
  local name=$1 file
  shift
  for file in "$@"; do
    if [[ ! -f $work/w/$file || ! -f $work/l/$file ]]; then
      fail "$name" "$file missing"; return
    fi
    if ! cmp -s "$work/w/$file" "$work/l/$file"; then
      fail "$name" "$file differs"; diff <(tr -d '\r' <"$work/w/$file") "$work/l/$file" | head -10; return
    fi
  done
  pass "$name"
}

# printed NAME FILE...: printed output, with the CR that Windows' text-mode output puts before
# each line feed removed again.
printed() {
  local name=$1 file
  shift
  for file in "$@"; do
    sed 's/\r$//' "$work/w/$file" >"$work/w/$file.text"
    cp "$work/l/$file" "$work/l/$file.text"
  done
  same "$name" "${@/%/.text}"
}

# Both sides get the same inputs: w/ runs the Windows files, l/ the Linux ones.
fresh() { rm -rf "$work/w" "$work/l"; mkdir -p "$work/w" "$work/l"; }
both_copy() { cp -r "$@" "$work/w/"; cp -r "$@" "$work/l/"; }
# in SIDE COMMAND...: runs a program of the side's build in its folder; PROGRAM names one.
in_w() { (cd "$work/w" && "$wine" "$win/$1.exe" "${@:2}") >"$work/w/out" 2>"$work/w/err"; echo $? >"$work/w/rc"; }
in_l() { (cd "$work/l" && "$linux/$1" "${@:2}") >"$work/l/out" 2>"$work/l/err"; echo $? >"$work/l/rc"; }
both() { in_w "$@"; in_l "$@"; }

echo "== tecread"
fresh; both_copy "$examples/tec/sample.tec" "$examples/tec/short.tec" "$examples/tec/read_sample.hsim"
both hostsim --script read_sample.hsim
printed "tecread: read_sample.hsim" out err rc
both hostsim tecread mstart --string short.tec
printed "tecread: mstart on a short file" out err rc
both hostsim tecread mstart --string missing.tec
printed "tecread: mstart on a missing file" out err rc
both_copy "$here/export_faults.hsim"
both hostsim --script export_faults.hsim
printed "exports: a fault thrown inside each is shown and the host goes on" out err rc
both hostsim tecread abort
printed "hostsim: a function of the plug-in's libraries is no export of it" out err rc

echo "== m6check"
fresh; both_copy "$examples/m6check/sample.nc"
both m6check sample.nc
same "m6check: sample.tap" sample.tap
printed "m6check: exit code and messages" out err rc
both m6check missing.nc
printed "m6check: a missing input writes nothing" out err rc

echo "== tdbwire"
fresh; mkdir -p "$work/w/list" "$work/l/list"
cp "$examples/tdbwire/wires.lst" "$examples/tdbwire/sample.dat" "$work/w/list/"
cp "$examples/tdbwire/wires.lst" "$examples/tdbwire/sample.dat" "$work/l/list/"
printf 'wires.lst\nsample.dat\n' >"$work/answers"
(cd "$work/w/list" && "$wine" "$win/tdbwire.exe" "$work/w/list/" <"$work/answers" >../out 2>../err; echo $? >../rc)
(cd "$work/l/list" && "$linux/tdbwire" "$work/l/list/" <"$work/answers" >../out 2>../err; echo $? >../rc)
same "tdbwire: the new list and the mapping files" list/Vertex_2_3_Challange_W.lst \
  list/memo1_draht_mapping.txt list/memo5_maschine_mapping.txt
# The dialogs answer with full paths, which name each side's own folder in its system's spelling.
winfolder=$("$wine" winepath -w "$work/w/list" 2>/dev/null | tr -d '\r' | sed 's|\\|\\\\|g')
for side in w l; do
  sed -e "s|$work/$side/list|FOLDER|g" -e "s|$winfolder|FOLDER|g" -e 's|FOLDER\\|FOLDER/|g' \
    "$work/$side/list/tdbwire.log" >"$work/$side/log"
  sed -e "s|$work/$side/list|FOLDER|g" "$work/$side/err" >"$work/$side/messages"
done
same "tdbwire: run log" log
printed "tdbwire: messages and exit code" messages out rc

echo "== robotech"
fresh; mkdir -p "$work/w/post/Database" "$work/l/post/Database"
both_copy "$examples/robotech/matl49.lst"; mv "$work/w/matl49.lst" "$work/w/post/"; mv "$work/l/matl49.lst" "$work/l/post/"
both fanucdb "$examples/robotech/fanuc_standard.csv" post/Database/fanuc.mdb
printed "robotech: fanucdb" out err rc
both hostsim --script "$examples/robotech/choose.hsim"
printed "robotech: Fanuc_Start choice and data block" out err rc

echo "== axtech"
fresh; both_copy "$examples/ona/."
mkdir -p "$work/w/post/ona" "$work/l/post/ona"
# The real registry names the Windows library; the Linux side reads its .reg file.
sed "s|BIN_FOLDER|$linux|" "$examples/ona/ona.reg" >"$work/l/ona.reg"
dll=$("$wine" winepath -w "$win/ona_simulator.dll" 2>/dev/null | tr -d '\r' | sed 's|\\|\\\\\\\\|g')
sed "s|BIN_FOLDER/ona_simulator.so|$dll|" "$examples/ona/ona.reg" >"$work/w/ona.reg"
"$wine" reg import "$work/w/ona.reg" >/dev/null 2>&1 || fail "axtech: reg import" "exit code $?"
both onadb post/ona/technology.mdb
printed "axtech: onadb" out err rc
export ONA_SIMULATOR_CATALOGUE=ona_catalogue.xml
both hostsim --script import.hsim
printed "axtech: ona_import report" out err rc
same "axtech: ona_import list files" post/matlde.lst post/wiretde.lst
both hostsim --script choose.hsim
printed "axtech: ona_start dialog and data block" out err rc
both hostsim --registry ona.reg --string ONA --string 'SOFTWARE\ONA\Ax Demo' axtech ona_checkreg
printed "axtech: ona_checkreg" out err rc

echo "== axtech: one database for the whole shop"
# Leftovers of killed runs beside the list files go, others stay.
for side in w l; do
  printf 'left behind' >"$work/$side/post/matlde.lst.tmpAb12Cd"
  printf 'left behind' >"$work/$side/post/wiretde.lst.tmp000000"
  printf 'not ours' >"$work/$side/post/matlde.lst.tmp"
done
both hostsim --script import.hsim
printed "axtech: an import beside leftover temporary files" out err rc
(cd "$work/w/post" && ls) >"$work/w/listing"; (cd "$work/l/post" && ls) >"$work/l/listing"
same "axtech: the leftovers are gone, the list files complete" listing post/matlde.lst post/wiretde.lst
grep -q 'tmpAb12Cd' "$work/w/listing" && fail "axtech: leftover removed" "matlde.lst.tmpAb12Cd still there"

# A rename that fails after the swap (here at the test seam, alike on both sides): the message
# says the new technologies are stored, the list files stay old, and the dialog, the next use,
# brings them in line. The new catalogue has no carbide, so the files differ.
for side in w l; do
  sed '/TECHNOLOGIES MATERIAL="HM"/,/<\/TECHNOLOGIES>/d' "$work/$side/ona_catalogue.xml" >"$work/$side/no_carbide.xml"
  sed 's/^call ona_import returns$/fault list-files-rename fail\ncall ona_import returns/' \
    "$work/$side/import.hsim" >"$work/$side/import_rename_fails.hsim"
  cp "$work/$side/post/matlde.lst" "$work/$side/old_matlde.lst"
done
ONA_SIMULATOR_CATALOGUE=no_carbide.xml both hostsim --script import_rename_fails.hsim
printed "axtech: a failing rename after the swap" out err rc
grep -q 'The new technologies are in the database' "$work/w/err" ||
  fail "axtech: failing rename message" "$(tr -d '\r' <"$work/w/err" | tail -1)"
cmp -s "$work/w/post/matlde.lst" "$work/w/old_matlde.lst" || fail "axtech: failing rename" "a list file changed"
both hostsim --script choose.hsim
same "axtech: the dialog brings the list files in line" post/matlde.lst post/wiretde.lst
cmp -s "$work/w/post/matlde.lst" "$work/w/old_matlde.lst" && fail "axtech: list files in line" "still the old ones"

# A list file held open by another program without leave to replace it: the rename fails on
# Windows only, and the message says so; the next import writes the files.
(cd "$work/w" && "$wine" "$win/file_holder.exe" 'post\matlde.lst' 6 >"$work/holder" 2>&1) &
holder=$!
for _ in $(seq 100); do grep -q held "$work/holder" 2>/dev/null && break; sleep 0.1; done
in_w hostsim --script import.hsim
wait "$holder"
if grep -q 'The new technologies are in the database' "$work/w/err" && grep -q 'matlde.lst' "$work/w/err"; then
  pass "axtech: a list file held open is named, the new technologies said to be stored"
else
  fail "axtech: a list file held open" "$(tr -d '\r' <"$work/w/err" | tail -2)"
fi
in_w hostsim --script import.hsim
in_l hostsim --script import.hsim
same "axtech: the next import writes the list files" post/matlde.lst post/wiretde.lst

echo "$passed passed, $failed failed"
((failed == 0))
