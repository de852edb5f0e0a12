#!/usr/bin/env bash
# ./run demo builds only DEMO_TARGETS: every program examples/demo.sh starts, every plug-in its
# scripts load and the stand-in library its registry names must be among them.
# Usage: tests/demo/targets_cover_demo.sh SOURCE_DIR
set -euo pipefail
cd "$1"
targets=" $(sed -n 's/^DEMO_TARGETS=(\(.*\))$/\1/p' run) "
[[ $targets != "  " ]] || { echo "run has no DEMO_TARGETS line" >&2; exit 1; }
needed=$( { grep -o '"\$bin/[a-z0-9_]*"' examples/demo.sh | sed 's|"\$bin/\(.*\)"|\1|'
            grep -ho '^load [a-z0-9_]*' examples/tec/*.hsim examples/robotech/*.hsim examples/ona/*.hsim | cut -d' ' -f2
            grep -o 'BIN_FOLDER/[a-z0-9_]*' examples/ona/ona.reg | cut -d/ -f2; } | sort -u)
missing=0
for target in $needed; do
  [[ $targets == *" $target "* ]] || { echo "the demo runs $target, which DEMO_TARGETS does not build" >&2; missing=1; }
done
((missing == 0)) && echo "DEMO_TARGETS cover:" $needed
