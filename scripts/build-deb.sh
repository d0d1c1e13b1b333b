#!/bin/sh
# Makes the Debian package of the desktop program and the command line from a
# build folder holding their release builds (never the test build), with
# Debian's own tools: help2man for the manual page, dpkg-shlibdeps for the
# run-time dependencies, dpkg-deb, then lintian, desktop-file-validate and
# appstreamcli on the result. Usage: build-deb.sh BUILD_FOLDER OUT_FOLDER
set -eu

build=$1
out=$2
top=$(cd "$(dirname "$0")/.." && pwd)
linux=$top/packaging/linux
icons=$top/assets/icons/generated
id=org.vexmoor.vexmoor
version=$("$build/bin/vexmoor-cli" --version | sed -n 's/^vexmoor-cli //p')
arch=$(dpkg --print-architecture)
stage=$build/deb
root=$stage/root
deb=$out/vexmoor_${version}_${arch}.deb

# Dates inside the package come from the last commit: the same sources make the same package.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
umask 022
rm -rf "$stage"
mkdir -p "$root/DEBIAN" "$out"

for program in vexmoor vexmoor-cli; do
  install -D -m 755 "$build/bin/$program" "$root/usr/bin/$program"
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/$program"
done

for size in 16 24 32 48 64 128 256 512; do
  install -D -m 644 "$icons/${size}x${size}.png" "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
install -D -m 644 "$icons/icon.svg" "$root/usr/share/icons/hicolor/scalable/apps/$id.svg"
install -D -m 644 "$linux/$id.desktop" "$root/usr/share/applications/$id.desktop"
mkdir -p "$root/usr/share/metainfo"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)/" \
  "$linux/$id.metainfo.xml" > "$root/usr/share/metainfo/$id.metainfo.xml"

mkdir -p "$root/usr/share/man/man1"
help2man --no-info --include "$linux/vexmoor-cli.h2m" --output "$stage/vexmoor-cli.1" "$build/bin/vexmoor-cli"
gzip -9n -c "$stage/vexmoor-cli.1" > "$root/usr/share/man/man1/vexmoor-cli.1.gz"
gzip -9n -c "$linux/vexmoor.1" > "$root/usr/share/man/man1/vexmoor.1.gz"

install -D -m 644 "$linux/copyright" "$root/usr/share/doc/vexmoor/copyright"
cat > "$stage/changelog" <<CHANGELOG
vexmoor ($version) unstable; urgency=medium

  * Release $version.

 -- Vexmoor contributors <vexmoor@brannock.example>  $(date -u -R -d "@$SOURCE_DATE_EPOCH")
CHANGELOG
gzip -9n -c "$stage/changelog" > "$root/usr/share/doc/vexmoor/changelog.gz"

desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml"

# dpkg-shlibdeps reads the package names from a debian/control beside it.
mkdir -p "$stage/debian"
printf 'Source: vexmoor\n\nPackage: vexmoor\nArchitecture: any\n' > "$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O -eroot/usr/bin/vexmoor -eroot/usr/bin/vexmoor-cli 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
cat > "$root/DEBIAN/control" <<CONTROL
Package: vexmoor
Version: $version
Architecture: $arch
Maintainer: Vexmoor contributors <vexmoor@brannock.example>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: sound
Priority: optional
Homepage: https://vexmoor.brannock.example
Description: preservation utility for Yamaha SY-77, SY-99 and TG77 floppy disks
 Vexmoor reads the files copied from a Yamaha SY-77, SY-99 or TG77 floppy
 disk, or a disk image, identifies what each one holds and shows the result
 as a browsable tree on a synthesizer-style front panel. It writes backup
 packages of the original files, Standard MIDI Files converted from the
 sequencer songs and TG77-safe voice SysEx banks. The source is only ever
 read.
 .
 The package holds the desktop program (vexmoor) and the command line
 (vexmoor-cli), which writes the same packages from a terminal.
CONTROL
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) > "$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

rm -f "$out"/vexmoor_*.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null
lintian --fail-on error "$deb"
echo "$deb"
