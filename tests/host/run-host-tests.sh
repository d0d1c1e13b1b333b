#!/bin/sh
# The desktop program end to end: the test build of the real program under
# Xvfb, driven through its page (driver.js), then the files it wrote checked
# here. Usage: run-host-tests.sh BUILD_FOLDER
set -eu

build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
program=$build/bin/vexmoor-host-test
cli=$build/bin/vexmoor-cli
keep=$build/host-e2e
work=$(mktemp -d /tmp/vexmoor-host-e2e-XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
failed=0
fail() { echo "FAIL $*"; failed=1; }
pass() { echo "PASS $*"; }

# Caches, settings and the page's storage stay in the test's own folders.
export HOME="$work/home" XDG_DATA_HOME="$work/xdg/data" XDG_CACHE_HOME="$work/xdg/cache"
export XDG_CONFIG_HOME="$work/xdg/config" XDG_RUNTIME_DIR="$work/xdg/run" GSETTINGS_BACKEND=memory
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# xdg-open stands in for the desktop: it notes its arguments, and fails for
# a path holding "fail-me".
mkdir -p "$work/bin" "$work/fail-me"
cat > "$work/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$*" >> "$VEXMOOR_TEST_WORK/xdg-open.log"
printf '%s\n' "${FONTCONFIG_FILE-unset}" >> "$VEXMOOR_TEST_WORK/xdg-open.fonts"
case "$1" in *fail-me*) exit 3 ;; esac
exit 0
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" VEXMOOR_TEST_WORK="$work"

# A small source folder: the KSEQ fixtures, a Standard MIDI file and a
# nested binary file.
mkdir -p "$work/disk/SONGS"
printf 'MThd\000\000\000\006\000\000\000\001\000\140MTrk\000\000\000\004\000\377\057\000' > "$work/disk/SONGS/SONG.MID"
cp "$here/../fixtures/kseq/ONE_NOTE.M01" "$here/../fixtures/kseq/UNKNOWN_BYTE.M02" "$work/disk/"
printf 'SY1 ALL\000\001\002\377' > "$work/disk/SONGS/X01.S7X"

run_phase() {
  VEXMOOR_TEST_PHASE=$1 VEXMOOR_TEST_SCRIPT="$here/driver.js" \
    xvfb-run -a -s "-screen 0 1600x1000x24" timeout 90 "$program" > "$work/$1.out" 2>"$work/$1.err" || true
  grep -E '^\[[a-z-]+\] (PASS|FAIL|DONE)' "$work/$1.out" | sed 's/^\[main\] //' || true
  if grep -qE '^\[[a-z-]+\] FAIL' "$work/$1.out" || ! grep -q '^\[main\] DONE ok' "$work/$1.out"; then
    fail "phase $1 did not finish cleanly"
    tail -n 20 "$work/$1.err"
  fi
}

echo "== commands, window interface, navigation and a foreign page"
# The program gives its web process a font setup of its own; what it starts
# itself gets the one the program was given.
export FONTCONFIG_FILE=/etc/fonts/fonts.conf
run_phase commands
unset FONTCONFIG_FILE
[ -s "$work/xdg-open.fonts" ] && ! grep -qvx /etc/fonts/fonts.conf "$work/xdg-open.fonts" &&
  pass "xdg-open got the font setup the program was given" || fail "xdg-open font setup: $(sort -u "$work/xdg-open.fonts" 2>/dev/null)"
[ -f "$work/written/empty.bin" ] && [ ! -s "$work/written/empty.bin" ] && pass "empty byte list makes an empty file" || fail "empty file"
[ "$(cat "$work/written/new/deep/text.txt")" = "Grüße" ] && pass "text file with its folders" || fail "text file"
[ "$(od -An -tu1 "$work/written/bytes.bin" | tr -s ' ')" = " 0 1 127 128 255" ] && pass "bytes unchanged" || fail "bytes"
[ "$(od -An -tu1 "$work/written/base64.bin" | tr -s ' ')" = " 0 1 127 128 255" ] && pass "bytes from base64 text" || fail "base64 bytes"
[ ! -e "$work/written/bad64.bin" ] && [ ! -e "$work/written/bad.bin" ] && pass "refused bytes write nothing" || fail "refused bytes written"
disk_package=$(sed -n 's/^\[main\] DISK_PACKAGE //p' "$work/commands.out")
if [ -n "$disk_package" ] && diff -r "$work/disk" "$disk_package/original_files" >/dev/null &&
   [ -d "$disk_package/midi" ] && [ "$(cat "$disk_package/logs/session_log.txt")" = "log" ] &&
   [ "$(cat "$disk_package/reports/disk_report.json")" = "{}" ] && [ -f "$disk_package/raw/one.bin" ]; then
  pass "package commands filled the package"
else
  fail "package commands"
fi
grep -qx "$disk_package" "$work/xdg-open.log" && pass "xdg-open got the folder" || fail "xdg-open folder"
grep -qx "https://example.org/vexmoor" "$work/xdg-open.log" && pass "xdg-open got the link" || fail "xdg-open link"
! grep -q "HTTPS://" "$work/xdg-open.log" && pass "refused link never started" || fail "refused link started"
system_links=$(sed -n 's/^\[main\] SYSTEM_LINK //p' "$work/commands.out")
[ "$(echo "$system_links" | grep -c .)" = 2 ] && pass "INFO has a telephone and a mail link" || fail "INFO links: $system_links"
for link in $system_links; do
  grep -qxF "$link" "$work/xdg-open.log" && pass "xdg-open got $link" || fail "xdg-open did not get $link"
done
dropped_links=$(sed -n 's/^\[main\] DROPPED_LINK //p' "$work/commands.out")
[ "$(echo "$dropped_links" | grep -c .)" = 6 ] || fail "the other links were not all clicked: $dropped_links"
for link in $dropped_links; do
  grep -qF "$link" "$work/xdg-open.log" && fail "$link reached xdg-open" || pass "$link went nowhere"
done

echo "== no display"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$program" > /dev/null 2> "$work/nodisplay.err" || status=$?
[ "$status" = 101 ] && grep -q "error while running Vexmoor" "$work/nodisplay.err" && pass "no display: exit 101" ||
  fail "no display: status $status, $(cat "$work/nodisplay.err")"

echo "== settings across a restart, the folder input and a backup from the window"
# Under Xvfb, WebKit's DMA-BUF renderer may draw nothing (always, once a
# second web view is open); the shared-memory one draws the windows for the
# screenshots.
export WEBKIT_DISABLE_DMABUF_RENDERER=1
run_phase first
run_phase backup
expected=$(cd "$work" && find disk -type f | sort | tr '\n' ',')
delivered=$(sed -n 's/^\[main\] DELIVERED //p' "$work/backup.out" | tr -d '[]"' | tr ',' '\n' | sort | tr '\n' ',')
[ "$delivered" = "$expected" ] && pass "folder input delivered every file with its path" || fail "delivered $delivered, wanted $expected"

# The window's packages against the command line's, made from the same
# folder: the same files at the same paths, the copied and converted files
# byte for byte (times and package names differ, so the reports do too).
same_package() {
  [ -n "$1" ] && [ -n "$2" ] &&
    [ "$(cd "$1" && find . -type f | sort)" = "$(cd "$2" && find . -type f | sort)" ] &&
    diff -r -x '*.json' -x '*.txt' "$1" "$2" >/dev/null
}
packages=$(ls -d "$work"/out/Vexmoor_Backups/Vexmoor_* 2>/dev/null)
"$cli" backup "$work/disk" --out "$work/cli-backup" > /dev/null
"$cli" export-midi "$work/disk" --out "$work/cli-midi" > /dev/null
same_package "$(echo "$packages" | sed -n 1p)" "$(ls -d "$work"/cli-backup/Vexmoor_Backups/Vexmoor_*)" &&
  pass "backup from the window matches vexmoor-cli backup" || fail "backup from the window: $packages"
same_package "$(echo "$packages" | sed -n 2p)" "$(ls -d "$work"/cli-midi/Vexmoor_Backups/Vexmoor_*)" &&
  pass "MIDI export from the window matches vexmoor-cli export-midi" || fail "MIDI export from the window: $packages"

echo "== the detached browser window: DETACH, FOCUS BROWSER, Dock Back and DOCK"
run_phase detached

mkdir -p "$keep"
for shot in window detached; do
  if [ -f "$work/$shot.png" ]; then cp "$work/$shot.png" "$keep/$shot.png" && echo "screenshot: $keep/$shot.png"; fi
done
for phase in commands first backup detached; do cp "$work/$phase.out" "$keep/$phase.out"; done
exit $failed
