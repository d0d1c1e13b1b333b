#!/bin/sh
# The Windows programs under Wine, in a Wine folder of their own made for
# this run and removed after it: the engine's unit tests of the cross build,
# the Windows command line against the Linux one, then the browser host's
# test build driven by the page in Linux Chromium.
# Usage: run-windows-tests.sh WINDOWS_BUILD_FOLDER LINUX_BUILD_FOLDER
set -eu

windows_build=$(cd "$1" && pwd)
linux_build=$(cd "$2" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-2}

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vexmoor-wine-XXXXXX")
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
# Only this run's Wine server is stopped: it serves this folder alone.
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT INT TERM
# The first start makes the folder; the tests then start in parallel.
wineboot -i >/dev/null 2>&1

ctest --test-dir "$windows_build" --output-on-failure -j "$jobs"
VEXMOOR_CLI=$linux_build/bin/vexmoor-cli VEXMOOR_CLI_EXE=$windows_build/bin/vexmoor-cli.exe \
  node --test --test-concurrency=1 "$top/tests/windows/"
cd "$top/shared-core/app-ui"
VEXMOOR_CLI=$linux_build/bin/vexmoor-cli VEXMOOR_BROWSER_HOST="wine $windows_build/bin/vexmoor-test.exe" \
  npm run e2e:host
