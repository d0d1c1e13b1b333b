#!/bin/sh
# Starts the desktop program. Where there is no display it cannot open its
# window (it exits with 101): the built page is then served to a plain
# browser on this machine instead, at an address printed here.
# Usage: run-host.sh BUILD_FOLDER
set -u
build=${1:-build}
page=shared-core/app-ui/dist
status=0
"$build/bin/vexmoor" || status=$?
[ "$status" -eq 0 ] && exit 0
if [ "$status" -ne 101 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exit "$status"
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "No display for the Vexmoor window. Serving the page for a plain browser instead:"
echo "  http://127.0.0.1:$port/   (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
