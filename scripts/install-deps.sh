#!/bin/sh
# Installs what building, testing and running need on Debian 12, and nothing
# when all of it is there already.
set -e
packages="cmake make ninja-build g++ libgtest-dev googletest libbenchmark-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine32:i386 wine64
  xvfb xdotool fonts-liberation imagemagick librsvg2-bin g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user
  gcc-arm-none-eabi qemu-system-arm
  pkg-config libevdev-dev libevemu-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core"
# A target that needs more names its packages (make fuzz: clang); one that
# needs less names all it needs after --only (make table).
if [ "$1" = "--only" ]; then
    shift
    packages="$*"
else
    packages="$packages $*"
fi

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
if echo "$missing" | grep -q ':i386' && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
