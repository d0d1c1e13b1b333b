#!/bin/sh
# Renders the mark (makeIcon.mjs) into generated/: the PNG sizes a Linux desktop's hicolor theme uses,
# the names the Windows and macOS builds take ("32x32.png", "128x128.png", "128x128@2x.png",
# "icon.ico", "icon.icns") and the SVG itself. Needs librsvg2-bin, icoutils and icnsutils.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$here/generated
mkdir -p "$out"
node "$here/makeIcon.mjs" > "$out/icon.svg"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$out/icon.svg" -o "$out/${size}x${size}.png"
done
cp "$out/256x256.png" "$out/128x128@2x.png"
# Windows asks for the small sizes as bitmaps and the largest as PNG.
icotool -c -o "$out/icon.ico" "$out/16x16.png" "$out/24x24.png" "$out/32x32.png" "$out/48x48.png" \
  "$out/64x64.png" -r "$out/256x256.png"
png2icns "$out/icon.icns" "$out/16x16.png" "$out/32x32.png" "$out/48x48.png" "$out/128x128.png" \
  "$out/256x256.png" "$out/512x512.png" > /dev/null
