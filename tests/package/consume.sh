#!/usr/bin/env bash
# consume.sh BUILD_DIR CONSUMER_SOURCE WORK_DIR - install, then link a C and a C++ program through
# find_package(ArsciiRuntime) and through pkg-config, and check what they print and the version they see.
set -euo pipefail
build=$1 consumer=$2 work=$3
rm -rf "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

cmake -S "$consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
c++ -std=c++20 "$consumer/hello.cpp" -o "$work/hello-pkg" $(pkg-config --cflags --libs arscii-runtime)

expected_cpp='سلام ١٢'
expected_c='بيت'
for program in "$work/cmake/hello_cpp" "$work/hello-pkg"; do
  out=$("$program")
  [ "$out" = "$expected_cpp" ] || { echo "$program printed '$out', expected '$expected_cpp'"; exit 1; }
done
out=$("$work/cmake/hello_c")
[ "$out" = "$expected_c" ] || { echo "hello_c printed '$out', expected '$expected_c'"; exit 1; }
# The header's version is the CMake package's (version_c checks) and the pkg-config file's.
version=$("$work/cmake/version_c") || { echo "version.h says $version, the CMake package otherwise"; exit 1; }
[ "$version" = "$(pkg-config --modversion arscii-runtime)" ] ||
  { echo "version.h says $version, pkg-config $(pkg-config --modversion arscii-runtime)"; exit 1; }
echo "installed package links from C and C++, through CMake and pkg-config"
