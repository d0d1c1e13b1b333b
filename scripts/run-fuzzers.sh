#!/bin/sh
# Runs each fuzz target for SECONDS on its own corpus, seeded from
# tests/fuzz/seeds/{target}, and prints its rate. Stops at the first target
# that finds a crash, a leak or a broken property, with libFuzzer's report.
# Usage: run-fuzzers.sh SECONDS BUILD_DIR TARGET...
set -eu
seconds=$1
build=$2
shift 2
# Every freed block kept out of reuse for a while costs this virtual
# machine a page fault per fresh page: 16 MB of quarantine still catches a
# use after a recent free, at twice the runs of the default 256 MB. The
# readers allocate often, and recording 30 frames for every allocation
# took a fifth of each run: a report still names the faulting access in
# full and the allocation and free by their nearest four frames.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=4}"
mkdir -p "$build/fuzz-logs"
. "$(dirname "$0")/fuzz-max-len.sh"
for target in "$@"; do
  corpus="$build/corpus/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$corpus"
  if ! "$build/bin/$target" -max_len="$(max_len_of "$target")" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      "$corpus" "tests/fuzz/seeds/$target" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "$target: failed; the input that failed is named above (log: $log)" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "$target: $runs runs in ${seconds} s, $rate per second"
done
