#!/usr/bin/env bash
# deps.sh - install the Debian packages the build, the programs and the tests need (only the missing ones).
#   scripts/deps.sh             the Linux build
#   scripts/deps.sh --windows   the Windows cross build and Wine to run it (32-bit and 64-bit)
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-net-dev
  libfribidi-dev libharfbuzz-dev libfreetype-dev fonts-dejavu-core fonts-noto-core libraqm-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils libx11-dev ncat
)
if [ "${1:-}" = "--windows" ]; then
  # GoogleTest is built for Windows from the sources of googletest; bsdutils brings `script`, which gives
  # the console test a pseudo-terminal.
  packages=(
    cmake googletest bsdutils
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
    wine wine64 wine32:i386
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "deps.sh: missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [[ " ${missing[*]}" == *":i386"* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386  # Wine's 32-bit half comes from Debian's i386 packages
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
