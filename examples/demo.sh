#!/usr/bin/env bash
# Runs every tool on the bundled examples. Usage: examples/demo.sh BIN_FOLDER
set -euo pipefail
bin=$(cd "$1" && pwd)
examples=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== tecread: mstart on examples/tec/sample.tec"
(cd "$examples/tec" && "$bin/hostsim" --script read_sample.hsim)
