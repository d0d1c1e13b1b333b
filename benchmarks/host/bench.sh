#!/bin/sh
# The desktop program's start-up and its file writes, under Xvfb: from
# process start to the page's first paint and to the LCD's first frame, and
# a 1.44 MB image through write_binary_file against the same size through
# write_text_file, the bytes sent as the page sends them (base64 text) and
# as the list of numbers it sent before, medians of several rounds.
# Usage: bench.sh BUILD_FOLDER [RUNS]
set -eu
build=${1:-build}
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/vexmoor-host-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
export HOME="$work/home" XDG_DATA_HOME="$work/xdg/data" XDG_CACHE_HOME="$work/xdg/cache"
export XDG_CONFIG_HOME="$work/xdg/config" XDG_RUNTIME_DIR="$work/xdg/run" GSETTINGS_BACKEND=memory
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export VEXMOOR_TEST_WORK="$work" VEXMOOR_TEST_PHASE=bench VEXMOOR_BENCH_ROUNDS=5
export VEXMOOR_TEST_SCRIPT="$here/../../tests/host/driver.js" VEXMOOR_TEST_START_SCRIPT="$here/startup.js"

# Xvfb is started once, so its own start-up is not counted.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT INT TERM
sleep 1
for run in $(seq "$runs"); do
  start=$(date +%s%3N)
  DISPLAY=":$display" "$build/bin/vexmoor-host-test" 2>/dev/null > "$work/run.out"
  paint=$(sed -n 's/.*BENCH firstPaint //p' "$work/run.out")
  lcd=$(sed -n 's/.*BENCH lcdFrame //p' "$work/run.out")
  binary=$(sed -n 's/.*BENCH writeBinaryMs //p' "$work/run.out")
  list=$(sed -n 's/.*BENCH writeListMs //p' "$work/run.out")
  text=$(sed -n 's/.*BENCH writeTextMs //p' "$work/run.out")
  echo "run $run: first paint $((paint - start)) ms, LCD frame $((lcd - start)) ms," \
       "1.44 MB write_text_file $text ms; write_binary_file as base64 $binary ms" \
       "(ratio $(python3 -c "print(f'{$binary / $text:.2f}')")), as a list of numbers $list ms" \
       "(ratio $(python3 -c "print(f'{$list / $text:.2f}')"))," \
       "web view's own base64 encoder: $(sed -n 's/.*BENCH base64Native //p' "$work/run.out")"
done
