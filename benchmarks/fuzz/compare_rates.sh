#!/bin/sh
# Compares the fuzz targets of two builds side by side, in one run: each
# target runs SECONDS from the same seeds with the same libFuzzer seed in
# one build, then in the other, and prints inputs per CPU second (user +
# system time, so that a busy machine does not count against either).
# Usage: compare_rates.sh BEFORE_BUILD AFTER_BUILD [SECONDS] [TARGET...]
set -eu
before=$1
after=$2
seconds=${3:-20}
[ $# -gt 3 ] && shift 3 || set --
cd "$(dirname "$0")/../.."
targets=${*:-$(ls tests/fuzz/*_fuzzer.cpp | xargs -n1 basename | sed 's/\.cpp$//')}
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=4}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. scripts/fuzz-max-len.sh
rate() {
  rm -rf "$work/corpus" && mkdir "$work/corpus" && cp "tests/fuzz/seeds/$2/"* "$work/corpus/"
  status=0
  /usr/bin/time -f "%U %S" -o "$work/time" "$1/bin/$2" -seed=1 -artifact_prefix="$work/" -max_len="$(max_len_of "$2")" \
    -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" >"$work/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
  read -r user system <"$work/time"
  if [ "$status" -ne 0 ]; then
    echo "stopped after ${runs:-0} runs ($(grep -m1 -o 'ERROR: [^(]*' "$work/log" || echo "exit $status"))"
  else
    echo "$runs" "$user" "$system" | awk '{ printf "%d per CPU second", $1 / ($2 + $3) }'
  fi
}
printf '%-20s %-36s %s\n' target before after
for target in $targets; do
  printf '%-20s %-36s %s\n' "$target" "$(rate "$before" "$target")" "$(rate "$after" "$target")"
done
