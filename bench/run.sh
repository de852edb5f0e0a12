#!/usr/bin/env bash
# Prints every benchmark's figures and ratios. Usage: bench/run.sh BIN_FOLDER
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== tecread: mstart on generated TEC files"
"$bin/tec_bench" "$bin" "$work"

echo "== m6check: generated NC programs against reading and writing the same lines"
"$bin/m6_bench" "$bin" "$work"

echo "== tdbwire: generated TDB files of 100,000 and 1,000,000 lines"
mkdir -p "$work/tdbwire"
"$bin/tdbwire_bench" "$bin" "$work/tdbwire"

echo "== axtech: ona_import on a generated catalogue of 100,000 technologies against SQLite's floor"
mkdir -p "$work/axtech"
"$bin/ona_import_bench" "$bin" "$work/axtech" 100000

echo "== axtech: ona_import of 200,000 technologies over 200,000, with another seat's reader that does not wait"
rm -rf "$work/axtech"; mkdir -p "$work/axtech"
"$bin/ona_import_bench" "$bin" "$work/axtech" 200000 reader

echo "== axtech: the ONA selection dialog's cascade on a technology table of 1,000,000 rows"
mkdir -p "$work/ona_cascade"
"$bin/ona_cascade_bench" "$work/ona_cascade"
rm -rf "$work/ona_cascade"
