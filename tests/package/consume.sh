#!/usr/bin/env bash
# consume.sh BUILD_DIR CONSUMER_SOURCE WORK_DIR - install, then link a C and a C++ program through
# find_package(ArsciiRuntime) and through pkg-config, and check what they print and the version they see; a
# program with a window, which draws and measures Arabic text in memory, links both ways too.
# A cross build says how in the environment: CONSUMER_CMAKE_OPTIONS for the consumer's CMake, CXX and
# PKG_CONFIG for the pkg-config link, RUN the command that runs a program built (each word-split; no spaces
# inside the paths), EXE the programs' file name ending, and PACKAGE the command that makes the folder
# installed into (given the build and the folder), if not `cmake --install`.
set -euo pipefail
build=$1 consumer=$2 work=$3 exe=${EXE:-}
rm -rf "$work"
prefix=$work/prefix
if [ -n "${PACKAGE:-}" ]; then
  $PACKAGE "$prefix" --from "$build" >/dev/null
else
  cmake --install "$build" --prefix "$prefix" >/dev/null
fi

cmake -S "$consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" ${CONSUMER_CMAKE_OPTIONS:-} >/dev/null
cmake --build "$work/cmake" >/dev/null

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# SDL's flags on Windows make a program one without a console (-mwindows), whose output a test would not see,
# and its main SDL's (-Dmain=SDL_main), which a console program that includes no SDL header leaves out.
flags=$(${PKG_CONFIG:-pkg-config} --cflags --libs arscii-runtime)
flags=${flags//-mwindows/}
${CXX:-c++} -std=c++20 "$consumer/hello.cpp" -o "$work/hello-pkg$exe" ${flags//-Dmain=SDL_main/}
${CXX:-c++} -std=c++20 "$consumer/window.cpp" -o "$work/window-pkg$exe" $flags

# Windows writes a line end to a pipe as "\r\n": the text is compared without the "\r".
printed() { ${RUN:-} "$@" | tr -d '\r'; }
expected_cpp='سلام ١٢'
expected_c='بيت'
for program in "$work/cmake/hello_cpp$exe" "$work/hello-pkg$exe"; do
  out=$(printed "$program")
  [ "$out" = "$expected_cpp" ] || { echo "$program printed '$out', expected '$expected_cpp'"; exit 1; }
done
out=$(printed "$work/cmake/hello_c$exe")
[ "$out" = "$expected_c" ] || { echo "hello_c printed '$out', expected '$expected_c'"; exit 1; }
# The header's version is the CMake package's (version_c checks) and the pkg-config file's.
version=$(printed "$work/cmake/version_c$exe") || { echo "version.h says $version, the CMake package otherwise"; exit 1; }
package_version=$(${PKG_CONFIG:-pkg-config} --modversion arscii-runtime)
[ "$version" = "$package_version" ] || { echo "version.h says $version, pkg-config $package_version"; exit 1; }
for program in "$work/cmake/window$exe" "$work/window-pkg$exe"; do
  out=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy printed "$program")
  [[ "$out" =~ ^0\ [1-9][0-9]*\ x\ [1-9][0-9]*$ ]] || { echo "$program printed '$out', not a measured line"; exit 1; }
done
echo "installed package links from C and C++, through CMake and pkg-config, a window program too"
