#!/bin/sh
# The desktop program's start-up and its file writes, under one Xvfb.
# Start-up: the program's test build and a bare WebKitGTK window showing a
# static page from the same kind of scheme (vexmoor-bare-window) started in
# turns, ROUNDS times each; every moment both mark (startup_marks.cpp,
# startup.js) as the median milliseconds after the process's launch, and the
# ratio of the first frame that shows the content (the program's panel, the
# bare page's panel). Writes: a 1.44 MB image through write_binary_file
# against the same size through write_text_file, the bytes sent as the page
# sends them (base64 text) and as the list of numbers it sent before.
# Usage: bench.sh BUILD_FOLDER [ROUNDS]
set -eu
build=${1:-build}
rounds=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/vexmoor-host-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
export HOME="$work/home" XDG_DATA_HOME="$work/xdg/data" XDG_CACHE_HOME="$work/xdg/cache"
export XDG_CONFIG_HOME="$work/xdg/config" XDG_RUNTIME_DIR="$work/xdg/run" GSETTINGS_BACKEND=memory
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export VEXMOOR_TEST_WORK="$work" VEXMOOR_BENCH_ROUNDS=5
export VEXMOOR_TEST_SCRIPT="$here/../../tests/host/driver.js" VEXMOOR_TEST_START_SCRIPT="$here/startup.js"

# Xvfb is started once, so its own start-up is not counted.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT INT TERM
sleep 1
export DISPLAY=":$display"
# Under Xvfb WebKit's DMA-BUF renderer may put nothing on the screen; the
# shared-memory one draws the frames the marks count (as the host test's).
export WEBKIT_DISABLE_DMABUF_RENDERER=1

# One start: the launch time, then the program's marks.
start_once() {
  out=$work/$1-$2.out
  echo "LAUNCH $(date +%s%3N)" > "$out"
  VEXMOOR_TEST_PHASE=startup timeout 60 "$3" 2>/dev/null >> "$out" || echo "$1 round $2 failed"
}
for round in $(seq "$rounds"); do
  # Each goes first every other round, so neither always finds the caches the other warmed.
  if [ $((round % 2)) = 1 ]; then
    start_once bare "$round" "$build/bin/vexmoor-bare-window"
    start_once program "$round" "$build/bin/vexmoor-host-test"
  else
    start_once program "$round" "$build/bin/vexmoor-host-test"
    start_once bare "$round" "$build/bin/vexmoor-bare-window"
  fi
done
python3 "$here/startup_table.py" "$work"/bare-*.out "$work"/program-*.out

VEXMOOR_TEST_PHASE=bench "$build/bin/vexmoor-host-test" 2>/dev/null > "$work/writes.out"
binary=$(sed -n 's/.*BENCH writeBinaryMs //p' "$work/writes.out")
list=$(sed -n 's/.*BENCH writeListMs //p' "$work/writes.out")
text=$(sed -n 's/.*BENCH writeTextMs //p' "$work/writes.out")
echo "1.44 MB write_text_file $text ms; write_binary_file as base64 $binary ms" \
     "(ratio $(python3 -c "print(f'{$binary / $text:.2f}')")), as a list of numbers $list ms" \
     "(ratio $(python3 -c "print(f'{$list / $text:.2f}')"))," \
     "web view's own base64 encoder: $(sed -n 's/.*BENCH base64Native //p' "$work/writes.out")"
