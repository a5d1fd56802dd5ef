#!/usr/bin/env bash
# deps.sh - install the Debian packages the build, the programs and the tests need (only the missing ones).
#   scripts/deps.sh             the Linux build
#   scripts/deps.sh --windows   the Windows cross build and Wine to run it (64-bit, and 32-bit where it can run)
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang clang-format libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-net-dev
  libfribidi-dev libharfbuzz-dev libfreetype-dev fonts-dejavu-core fonts-noto-core libraqm-dev unicode-data
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils libx11-dev ncat iproute2
)
# Whether this kernel starts 32-bit x86 programs: a 32-bit ELF program that only exits with 0 is written
# out and run (an ELF header, one loaded segment, then xor eax,eax; inc eax; xor ebx,ebx; int 0x80).
runs_32bit_programs() {
  local program
  program=$(mktemp)
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' > "$program"
  printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' >> "$program"
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00' >> "$program"
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' >> "$program"
  printf '\x5b\x00\x00\x00\x5b\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' >> "$program"
  printf '\x31\xc0\x40\x31\xdb\xcd\x80' >> "$program"
  chmod +x "$program"
  local result=1
  "$program" 2>/dev/null && result=0
  rm -f "$program"
  return $result
}

if [ "${1:-}" = "--windows" ]; then
  # GoogleTest is built for Windows from the sources of googletest; bsdutils brings `script`, which gives
  # the console test a pseudo-terminal; mingw-w64-tools MinGW's pkg-config, which the package test links
  # through. Wine's 32-bit half (Debian's i386 packages) only where this kernel starts 32-bit programs.
  packages=(
    cmake ninja-build meson googletest bsdutils mingw-w64-tools
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
    wine wine64
  )
  if runs_32bit_programs; then
    packages+=(wine32:i386)
  fi
  packages+=(freepats)  # the instrument patches SDL_mixer's Timidity plays MIDI with on Windows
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
