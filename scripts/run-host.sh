#!/bin/sh
# Starts the desktop program. Where there is no display it cannot open its
# window (it exits with 101): the browser host starts instead, and serves the
# same page and commands to a browser on this machine.
# Usage: run-host.sh BUILD_FOLDER
set -u
build=${1:-build}
status=0
"$build/bin/vexmoor" || status=$?
[ "$status" -eq 0 ] && exit 0
if [ "$status" -ne 101 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exit "$status"
fi
exec "$build/bin/vexmoor-browser"
