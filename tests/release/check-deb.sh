#!/bin/sh
# The Debian package as a user gets it: every file in its place with its mode
# and nothing else, dpkg installing it into a scratch root, the installed
# command line answering, and the installed program opening its window with
# its icon and its page under Xvfb. Usage: check-deb.sh PACKAGE.deb
set -eu

deb=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/vexmoor-release-XXXXXX)
# The program's web processes can still be writing their shader cache for a
# moment after it has gone: a folder that will not empty at once is tried
# again, and the check's verdict never depends on the clean-up.
clean() {
  for _ in 1 2 3 4 5; do rm -rf "$work" 2>/dev/null && return 0; sleep 1; done
  echo "note: $work could not be removed" >&2
}
trap clean EXIT INT TERM
failed=0
fail() { echo "FAIL $*"; failed=1; }
pass() { echo "PASS $*"; }

echo "== contents"
# Mode, owner and path of every entry, against the list of what belongs in it.
dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); print $1, $2, $6 }' > "$work/contents"
if diff -u "$here/contents.txt" "$work/contents"; then pass "every file in its place with its mode"; else fail "contents"; fi
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "vexmoor_${version}_$(dpkg-deb -f "$deb" Architecture).deb" ] &&
  pass "file name carries version $version" || fail "file name $(basename "$deb")"

# Release builds only: no test hook, no path of the machine that built them.
top=$(cd "$here/../.." && pwd)
for program in vexmoor vexmoor-cli; do
  dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/bin/$program" > "$work/$program"
  if grep -q VEXMOOR_TEST_ "$work/$program"; then fail "$program is a test build"
  elif grep -qF "$top" "$work/$program"; then fail "$program holds the build's path $top"
  else pass "$program is a release build"; fi
done

echo "== dpkg installs it into a scratch root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The dependencies are this machine's, not the scratch root's.
if dpkg --root="$root" --force-depends --log=/dev/null -i "$deb" > "$work/dpkg.out" 2>&1 &&
   dpkg --root="$root" -s vexmoor 2>/dev/null | grep -q '^Status: install ok installed'; then
  pass "dpkg -i"
else
  fail "dpkg -i: $(cat "$work/dpkg.out")"
fi

echo "== the installed command line"
cli=$root/usr/bin/vexmoor-cli
[ "$("$cli" --version)" = "vexmoor-cli $version" ] && pass "--version is $version" || fail "--version: $("$cli" --version)"
mkdir -p "$work/disk"
cp "$here/../fixtures/kseq/ONE_NOTE.M01" "$work/disk/"
if "$cli" scan "$work/disk" > "$work/scan.json" && grep -q '"name": "ONE_NOTE.M01"' "$work/scan.json"; then
  pass "scan of a fixture"
else
  fail "scan: $(head -c 300 "$work/scan.json")"
fi
status=0
"$cli" no-such-command 2> "$work/unknown.err" || status=$?
[ "$status" = 2 ] && [ "$(wc -l < "$work/unknown.err")" = 1 ] && pass "unknown command: exit 2, one line" ||
  fail "unknown command: status $status, $(cat "$work/unknown.err")"
# The manual page as man shows it: every command with its arguments, the exit status and the examples.
LC_ALL=C MANWIDTH=200 man -l "$root/usr/share/man/man1/vexmoor-cli.1.gz" > "$work/man.txt" 2>/dev/null
missing=""
for command in scan tree report convert backup export-midi export-sysex; do
  usage=$("$cli" "$command" --help | sed -n '1s/^Usage: vexmoor-cli //p')
  grep -qF -- "$usage" "$work/man.txt" || missing="$missing [$usage]"
done
grep -q '^EXAMPLES' "$work/man.txt" || missing="$missing [EXAMPLES]"
grep -q 'Exit status:' "$work/man.txt" || missing="$missing [Exit status]"
[ -z "$missing" ] && pass "the manual page names every command, the exit status and examples" ||
  fail "not in the manual page:$missing"

echo "== the installed program under Xvfb"
export HOME="$work/home" XDG_DATA_HOME="$work/xdg/data" XDG_CACHE_HOME="$work/xdg/cache"
export XDG_CONFIG_HOME="$work/xdg/config" XDG_RUNTIME_DIR="$work/xdg/run" GSETTINGS_BACKEND=memory
export XDG_DATA_DIRS="$root/usr/share:/usr/share"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1600x1000x24" timeout 120 "$here/installed-window.sh" "$root/usr/bin/vexmoor" "$work" \
  > "$work/window.out" 2>&1 || true
cat "$work/window.out"
grep -q '^FAIL' "$work/window.out" && failed=1
grep -q '^PASS the page' "$work/window.out" || fail "the installed program's window did not show its page"
if [ -f "$work/window.png" ]; then
  keep=${VEXMOOR_RELEASE_KEEP:-}
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$work/window.png" "$keep/installed-window.png" &&
    echo "screenshot: $keep/installed-window.png"
fi
exit $failed
