#!/usr/bin/env bash
# Runs every tool on the bundled examples. Usage: examples/demo.sh BIN_FOLDER
set -euo pipefail
bin=$(cd "$1" && pwd)
examples=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== tecread: mstart on examples/tec/sample.tec"
(cd "$examples/tec" && "$bin/hostsim" --script read_sample.hsim)

echo "== m6check: examples/m6check/sample.nc folded into sample.tap"
cp "$examples/m6check/sample.nc" "$work/sample.nc"
"$bin/m6check" "$work/sample.nc"
tr -d '\r' <"$work/sample.tap"
echo "-- changed lines (< sample.nc, > sample.tap):"
diff <(tr -d '\r' <"$examples/m6check/sample.nc") <(tr -d '\r' <"$work/sample.tap") || true

echo "== robotech: Fanuc_Start on a sample Fanuc database built from examples/robotech"
mkdir -p "$work/post/Database"
"$bin/fanucdb" "$examples/robotech/fanuc_standard.csv" "$work/post/Database/fanuc.mdb"
cp "$examples/robotech/matl49.lst" "$work/post/"
echo "-- data block 40000 after OK:"
(cd "$work" && "$bin/hostsim" --script "$examples/robotech/choose.hsim") | sed -n '/"blocks"/,/^  }/p'

echo "== tdbwire: examples/tdbwire/wires.lst extended by the wires of sample.dat"
mkdir -p "$work/tdbwire"
cp "$examples/tdbwire/wires.lst" "$examples/tdbwire/sample.dat" "$work/tdbwire/"
# The two file dialogs read their answers from standard input; titles and messages go to standard error.
echo "-- dialog titles and messages:"
(cd "$work/tdbwire" && printf 'wires.lst\nsample.dat\n' | "$bin/tdbwire" "$work/tdbwire/" 2>&1 | tr -d '\r')
echo "-- written list Vertex_2_3_Challange_W.lst (machine 16384):"
tr -d '\r' <"$work/tdbwire/Vertex_2_3_Challange_W.lst"

echo "== axtech: ona_import from the stand-in ONA library (examples/ona) into a new database"
mkdir -p "$work/ona"
cp -r "$examples/ona/." "$work/ona/"
sed "s|BIN_FOLDER|$bin|" "$examples/ona/ona.reg" >"$work/ona/ona.reg"
mkdir -p "$work/ona/post/ona"
"$bin/onadb" "$work/ona/post/ona/technology.mdb"
(cd "$work/ona" && ONA_SIMULATOR_CATALOGUE=ona_catalogue.xml "$bin/hostsim" --script import.hsim 2>/dev/null) |
  sed -n '/"returned"/p;/"message_boxes"/,/^  ]/p'
echo "-- post/matlde.lst:"
tr -d '\r' <"$work/ona/post/matlde.lst"
echo "-- post/wiretde.lst:"
tr -d '\r' <"$work/ona/post/wiretde.lst"

echo "== axtech: ona_start preselects from start values, the user clicks technology E2 and presses OK"
(cd "$work/ona" && "$bin/hostsim" --script choose.hsim) >"$work/ona/choose.json"
echo "-- fields 2001 (technology) and 2008 (number of cuts) after the start:"
sed -n '/"id": 2001,/,/}/p;/"id": 2008,/,/}/p' "$work/ona/choose.json" | grep '"text"' | head -2
echo "-- data block 50000 after OK:"
sed -n '/"blocks"/,/^  }/p' "$work/ona/choose.json"
