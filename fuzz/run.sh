#!/usr/bin/env bash
# fuzz/run.sh BIN SECONDS: runs every fuzz target in BIN for SECONDS on its seed corpus
# (fuzz/corpus/TARGET) and prints executions and findings per target. New inputs that reach
# new code collect in build/fuzz/corpus/TARGET; an input that fails a target is kept in
# fuzz/findings/ and the run ends with exit code 1.
set -uo pipefail
cd "$(dirname "$0")/.."
bin=$1 seconds=$2
findings=fuzz/findings
mkdir -p "$findings"
failed=0
printf '%-22s %12s %9s  %s\n' target executions findings status
for program in "$bin"/fuzz_*; do
  [[ -x $program ]] || continue
  target=${program##*/fuzz_}
  seeds=fuzz/corpus/$target
  grown=build/fuzz/corpus/$target
  mkdir -p "$seeds" "$grown"
  log=build/fuzz/$target.log
  before=$(find "$findings" -name "$target-*" | wc -l)
  # One process, no forking: the machine is shared. A hang past 10 s or 2 GB of memory is a finding too.
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$grown" "$seeds" >"$log" 2>&1
  status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(( $(find "$findings" -name "$target-*" | wc -l) - before ))
  if ((status != 0 || found != 0)); then
    failed=1
    printf '%-22s %12s %9s  FAILED (exit %s, log %s)\n' "$target" "${executions:-?}" "$found" "$status" "$log"
    grep -m3 -E 'PROPERTY FAILED|ERROR: |SUMMARY: ' "$log" | sed 's/^/    /'
  else
    printf '%-22s %12s %9s  ok\n' "$target" "${executions:-?}" 0
  fi
done
exit "$failed"
