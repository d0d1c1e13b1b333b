#!/bin/sh
# Packs the Windows programs of a cross build folder into
# OUT_FOLDER/vexmoor-VERSION-windows-x64.zip: one folder holding the
# programs (each with its runtime linked in, no DLL beside them) and the
# README. Dates inside come from the last commit, so the same sources make
# the same zip. Usage: build-windows-zip.sh BUILD_FOLDER OUT_FOLDER
set -eu

build=$1
out=$2
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$build/version-include/vexmoor/version.hpp")
name=vexmoor-$version-windows-x64
stage=$build/zip
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)}

rm -rf "$stage"
mkdir -p "$stage/$name" "$out"
# The programs the cross build made: the command line, and the desktop
# program once it is built for Windows.
for program in vexmoor-cli vexmoor; do
  if [ -f "$build/bin/$program.exe" ]; then
    x86_64-w64-mingw32-strip --strip-unneeded -o "$stage/$name/$program.exe" "$build/bin/$program.exe"
  elif [ "$program" = vexmoor-cli ]; then
    echo "build-windows-zip.sh: $build/bin/$program.exe is missing" >&2
    exit 1
  fi
done
cp "$top/README.md" "$stage/$name/README.md"

zip=$(cd "$out" && pwd)/$name.zip
rm -f "$zip"
(cd "$stage" && find "$name" -type f | LC_ALL=C sort > files.txt &&
  cmake -E tar cf "$zip" --format=zip --mtime="$(date -u -d "@$SOURCE_DATE_EPOCH" "+%Y-%m-%d %H:%M:%S UTC")" \
    --files-from=files.txt)
echo "$zip"
