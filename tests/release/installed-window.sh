#!/bin/sh
# Inside Xvfb: starts the installed program, waits for its window, checks the
# window's class and icon, then waits until the page has drawn the front
# panel (a blank web view is one colour, the panel thousands).
# Usage: installed-window.sh PROGRAM WORK_FOLDER
set -u
program=$1
work=$2
"$program" > "$work/vexmoor.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Vexmoor$' | head -n 1)
if [ -z "$window" ]; then
  echo "FAIL no window: $(cat "$work/vexmoor.out")"
  exit 1
fi
echo "PASS the window opened"
xprop -id "$window" WM_CLASS | grep -q '"vexmoor"' && echo "PASS class vexmoor" || echo "FAIL class: $(xprop -id "$window" WM_CLASS)"
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ -n "$icons" ] && echo "PASS window icon: $icons" || echo "FAIL the window has no icon"
for attempt in $(seq 60); do
  import -window "$window" "$work/window.png" 2>/dev/null
  colours=$(identify -format '%k' "$work/window.png" 2>/dev/null || echo 0)
  if [ "$colours" -gt 1000 ]; then
    echo "PASS the page drew the front panel ($colours colours after about $attempt s)"
    exit 0
  fi
  sleep 1
done
echo "FAIL the page did not draw ($colours colours): $(tail -n 5 "$work/vexmoor.out")"
exit 1
