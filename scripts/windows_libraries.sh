#!/usr/bin/env bash
# windows_libraries.sh - the SDL family, FreeType, HarfBuzz and FriBidi cross-built as Windows DLLs from
# Debian's source packages, into a prefix outside the clone; prints that prefix.
#   scripts/windows_libraries.sh i686|x86_64
# The sources come through an apt configuration of this script's own (the machine's is never touched) and
# are checked against their .dsc checksums. The prefix is named after the package versions, the compilers and
# this script, so a later run with the same three only prints it. ARSCII_WINDOWS_CACHE moves the cache
# (default: ~/.cache/arscii-runtime). Build logs go to the cache; a failure prints the end of its log.
set -euo pipefail
arch=${1:?usage: windows_libraries.sh i686|x86_64}
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${ARSCII_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/arscii-runtime}
packages=(libsdl2 freetype harfbuzz fribidi libsdl2-ttf libsdl2-image libsdl2-mixer libsdl2-net)
say() { echo "windows_libraries.sh: $*" >&2; }

# The private apt: the machine's own Debian archive and suites, as deb-src, in the cache.
apt_dir=$cache/apt
mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,parts} "$cache/sources"
cat > "$apt_dir/sources.list" <<'EOF'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt-get "${apt_options[@]}" -qq update >&2

# Fetches a package's sources (an archive's debian tarball may be missing: apt-get then fails although
# what is needed arrived, so the .dsc and its checksums decide) and prints the path of its .dsc.
fetch() {
  local package=$1 version dsc
  version=$(apt-get "${apt_options[@]}" source --print-uris "$package" 2>/dev/null |
    sed -n "s/^'[^']*' \(${package}_[^ ]*\.dsc\) .*/\1/p" | head -n1)
  [ -n "$version" ] || { say "no source package $package in the archive"; exit 1; }
  dsc=$cache/sources/$version
  if [ ! -f "$dsc" ]; then
    (cd "$cache/sources" && apt-get "${apt_options[@]}" -qq source --download-only "$package" >&2 2>/dev/null) || true
  fi
  [ -f "$dsc" ] || { say "$package: could not download $version"; exit 1; }
  echo "$dsc"
}

# The upstream tarball a .dsc names, checked against its SHA-256 there; prints its path.
checked_orig() {
  local dsc=$1 sum size name
  read -r sum size name < <(sed -n '/^Checksums-Sha256:/,/^[A-Z]/p' "$dsc" | grep -E ' [^ ]+\.orig\.tar\.[a-z0-9]+$')
  local tarball=$cache/sources/$name
  if [ ! -f "$tarball" ] || ! echo "$sum  $tarball" | sha256sum --check --status; then
    say "$(basename "$dsc" .dsc): $name is missing or does not match its checksum in the .dsc"
    rm -f "$tarball"
    exit 1
  fi
  echo "$tarball"
}

declare -A tarball
for package in "${packages[@]}"; do
  tarball[$package]=$(checked_orig "$(fetch "$package")")
done

compiler_c=$arch-w64-mingw32-gcc-posix
key=$( {
  for package in "${packages[@]}"; do basename "${tarball[$package]}"; done
  "$compiler_c" --version | head -n1
  "$arch-w64-mingw32-g++-posix" --version | head -n1
  cat "$0" "$here/cmake/mingw-w64.cmake"
} | sha256sum | cut -c1-16)
prefix=$cache/windows-$arch-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building the Windows ($arch) libraries into $prefix (a few minutes, once)"
work=$cache/work-$arch-$$
# Installed where it stays (the CMake and pkg-config files name their folder); removed unless finished.
rm -rf "$prefix"
trap 'rm -rf "$work"; [ -f "$prefix/.complete" ] || rm -rf "$prefix"' EXIT
mkdir -p "$work" "$prefix"
log=$cache/build-$arch.log
: > "$log"

# The DLLs carry libgcc, libstdc++ and winpthreads inside them: Windows has none of the three. They export
# none of it: a DLL exporting winpthreads (as HarfBuzz, which exports all it holds, would) hands a program
# linking it and winpthreads two definitions of each pthread call.
linking="-static -Wl,--exclude-libs,ALL"
cmake_common=(-G Ninja --toolchain "$here/cmake/mingw-w64.cmake" -DARSCII_WINDOWS_ARCH="$arch"
  -DARSCII_WINDOWS_LIBRARIES="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON -DCMAKE_SHARED_LINKER_FLAGS="$linking" -DCMAKE_INSTALL_LIBDIR=lib)

unpack() {
  local package=$1
  mkdir -p "$work/$package"
  tar -xf "${tarball[$package]}" -C "$work/$package" --strip-components=1
  echo "$work/$package"
}

# cmake_build PACKAGE [OPTIONS...]: configures, builds and installs one package's CMake build.
cmake_build() {
  local package=$1 source
  shift
  source=$(unpack "$package")
  say "  $package"
  if ! { cmake -S "$source" -B "$source/build" "${cmake_common[@]}" "$@" &&
         cmake --build "$source/build" -j2 && cmake --install "$source/build"; } >> "$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "$package failed to build; the whole log is $log"
    exit 1
  fi
}

meson_build() {
  local package=$1 source cross
  shift
  source=$(unpack "$package")
  cross=$work/meson-cross.txt
  cat > "$cross" <<EOF
[binaries]
c = '$compiler_c'
ar = '$arch-w64-mingw32-ar'
strip = '$arch-w64-mingw32-strip'
windres = '$arch-w64-mingw32-windres'
[host_machine]
system = 'windows'
cpu_family = '$( [ "$arch" = i686 ] && echo x86 || echo x86_64 )'
cpu = '$arch'
endian = 'little'
[built-in options]
c_link_args = [$(printf "'%s', " $linking)]
EOF
  say "  $package"
  if ! { meson setup "$source/build" "$source" --cross-file "$cross" --prefix "$prefix" --libdir lib \
           --buildtype release --default-library shared "$@" &&
         meson install -C "$source/build"; } >> "$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "$package failed to build; the whole log is $log"
    exit 1
  fi
}

cmake_build libsdl2 -DSDL_TEST=OFF -DSDL_STATIC=OFF -DSDL_SHARED=ON
cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
meson_build fribidi -Ddocs=false
cmake_build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF
cmake_build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_MIDI_NATIVE=OFF -DSDL2MIXER_MIDI_TIMIDITY=ON \
  -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVPACK=OFF
cmake_build libsdl2-net -DSDL2NET_SAMPLES=OFF

touch "$prefix/.complete"
echo "$prefix"
