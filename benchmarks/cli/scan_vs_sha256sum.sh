#!/bin/sh
# vexmoor-cli scan beside sha256sum, in one hyperfine run over the same
# folder of 1,000 marker-dense All Data containers; then the scan's peak
# memory (GNU time) over a folder of three 1 GiB files, which must stay
# under 1.5 GB because the command holds one file's bytes at a time.
# Every input is made in a temporary folder and removed afterwards.
# Usage: scan_vs_sha256sum.sh CLI
set -eu
cli=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/vexmoor-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# 1,000 containers of 275,000 bytes: an All Data header, then markers and
# SysEx frames every few hundred bytes between pseudo-random bytes.
python3 - "$work/DISK" <<'PY'
import os, random, sys
folder = sys.argv[1]
os.makedirs(folder)
rng = random.Random(77)
markers = [b"SY80_SEQALL", b"COM-KSEQ", b"SY1_SEQ", b"VOICE", b"MULTI", b"SYSTEM",
           b"\xf0\x43\x00\x7a\x01\x55LM  8101VC" + bytes(200) + b"\x11\xf7", b"MThd\x00\x00\x00\x06"]
for i in range(1000):
    parts, size = [b"SY80 ALL  SY80_SEQALL"], 21
    while size < 275000:
        chunk = rng.randbytes(rng.randrange(100, 600)) + rng.choice(markers)
        parts.append(chunk)
        size += len(chunk)
    with open(os.path.join(folder, "S%04d.T%02d" % (i, i % 99 + 1)), "wb") as out:
        out.write(b"".join(parts)[:275000])
PY

echo "== scan and sha256sum over the same 1,000 files (275 MB)"
hyperfine --warmup 1 --runs 5 --style basic \
  -n "vexmoor-cli scan" "'$cli' scan '$work/DISK' >/dev/null" \
  -n "sha256sum" "sha256sum '$work'/DISK/* >/dev/null"

echo "== peak memory: scan over three 1 GiB files"
mkdir "$work/BIG"
for i in 1 2 3; do head -c 1073741824 /dev/urandom >"$work/BIG/DISK$i.IMG"; done
/usr/bin/time -v "$cli" scan "$work/BIG" >/dev/null 2>"$work/time.txt"
kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt")
echo "peak resident memory: $((kb / 1024)) MiB ($kb kB)"
if [ "$kb" -ge 1464843 ]; then
  echo "over the 1.5 GB bound" >&2
  exit 1
fi
