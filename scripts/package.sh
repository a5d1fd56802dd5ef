#!/usr/bin/env bash
# package.sh - the folder a Windows user unpacks: the programs, the examples, the DLLs they import and the
# fonts in bin/; the runtime's headers, libraries, CMake package and pkg-config file in include/ and lib/,
# beside those of the SDL family, so a MinGW program links the whole runtime, graphics included.
#   scripts/package.sh --windows DIR [i686|x86_64]   builds the Windows build (64-bit by default), then the folder
#   scripts/package.sh --windows DIR --from BUILD     the folder of a Windows build made already
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: package.sh --windows DIR [i686|x86_64 | --from BUILD]"
[ "${1:-}" = "--windows" ] && [ -n "${2:-}" ] || { echo "$usage" >&2; exit 2; }
folder=$(realpath -m "$2")
case "${3:-x86_64}" in
  --from) build=$(realpath "${4:?$usage}") ;;
  i686 | x86_64)
    arch=${3:-x86_64}
    bash "$here/scripts/deps.sh" --windows
    build=$here/build-windows$([ "$arch" = x86_64 ] && echo 64)
    cmake -S "$here" -B "$build" --toolchain "$here/cmake/mingw-w64.cmake" -DARSCII_WINDOWS_ARCH="$arch" \
      -DARSCII_WINDOWS_LIBRARIES="$(bash "$here/scripts/windows_libraries.sh" "$arch")" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2
    ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
arch=$(cached ARSCII_WINDOWS_ARCH)
libraries=$(cached ARSCII_WINDOWS_LIBRARIES)
[ -n "$libraries" ] || { echo "package.sh: $build is not a Windows build" >&2; exit 1; }

rm -rf "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null
# The SDL family's headers, import libraries and packages. Their pkg-config files, and HarfBuzz's CMake
# package, name the folder they were built into: they are made to name their own place instead, wherever the
# folder is unpacked.
cp -r "$libraries/include" "$folder/"
cp -r "$libraries/lib/." "$folder/lib/"
for pc in "$libraries"/lib/pkgconfig/*.pc; do
  sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$folder/lib/pkgconfig/$(basename "$pc")"
done
sed -i "s|$libraries|\${_IMPORT_PREFIX}|g" "$folder/lib/cmake/harfbuzz/harfbuzzConfig.cmake"
if grep -rlI "$libraries" "$folder/lib"; then
  echo "package.sh: these files still name $libraries" >&2
  exit 1
fi
cp "$here/docs/windows.md" "$folder/README.md"
cp "$here/LICENSE" "$folder/"

# Every DLL a program imports is Windows' own or in bin/.
objdump=$arch-w64-mingw32-objdump
for program in "$folder"/bin/*.exe "$folder"/bin/*.dll; do
  "$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p' | while read -r dll; do
    [ -f "$folder/bin/$dll" ] || case "${dll,,}" in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
      imm32.dll | setupapi.dll | version.dll | winmm.dll | msvcrt.dll | ws2_32.dll | iphlpapi.dll | \
      psapi.dll | cfgmgr32.dll | dinput8.dll | dxgi.dll | d3d11.dll | comdlg32.dll) ;;
      *) echo "package.sh: $(basename "$program") imports $dll, which is neither Windows' own nor in bin/" >&2
         exit 1 ;;
    esac
  done
done
echo "$folder"
