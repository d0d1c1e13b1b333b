#!/bin/sh
# Installs the Debian packages the build and the tests need, only when one
# is missing. Nothing is fetched from anywhere but Debian's archive.
# Usage: install-deps.sh [wasm] [browser] [host] [bench] [dist] [icons] [windows]
#   wasm adds the WebAssembly toolchain, browser the Chromium the page's browser tests drive,
#   host the desktop program's WebKitGTK and what its window tests drive, bench the command-line
#   benchmark's hyperfine and GNU time, dist what makes and checks the Debian package, icons
#   what renders the icon, windows the mingw-w64 cross compiler, GoogleTest's source and
#   Boost's headers for it and Wine to run the Windows programs
set -eu

PACKAGES="cmake make g++ clang libclang-rt-14-dev nlohmann-json3-dev libgtest-dev libgmock-dev
libbenchmark-dev libicu-dev libssl-dev python3 python3-mido pkg-config libbrotli-dev"
# The disk image tests format floppy images with an independent writer, and
# read and check the images the engine writes with an independent reader.
PACKAGES="$PACKAGES dosfstools mtools"
for extra in "$@"; do
  case "$extra" in
    wasm) PACKAGES="$PACKAGES emscripten" ;;
    browser) PACKAGES="$PACKAGES chromium" ;;
    bench) PACKAGES="$PACKAGES hyperfine time" ;;
    host) PACKAGES="$PACKAGES libwebkit2gtk-4.1-dev libgtk-3-dev libboost-dev libssl-dev xvfb xauth xdotool imagemagick" ;;
    dist) PACKAGES="$PACKAGES dpkg-dev help2man lintian desktop-file-utils appstream man-db x11-utils" ;;
    icons) PACKAGES="$PACKAGES librsvg2-bin icoutils icnsutils" ;;
    windows) PACKAGES="$PACKAGES g++-mingw-w64-x86-64-posix googletest libboost-dev wine wine64" ;;
    *) echo "install-deps.sh: unknown option $extra" >&2; exit 2 ;;
  esac
done

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
# Another process may hold the dpkg lock for a while: wait for it.
for attempt in 1 2 3 4 5 6; do
  if $SUDO apt-get update -q && $SUDO apt-get install -y -q --no-install-recommends $missing; then
    exit 0
  fi
  echo "apt-get failed (attempt $attempt), retrying in 10 s" >&2
  sleep 10
done
exit 1
