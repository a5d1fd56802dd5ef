#!/usr/bin/env bash
# test.sh - install what is missing, build, and run every test.
#   scripts/test.sh              the ordinary build, in build/
#   scripts/test.sh --sanitize   everything under AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
#   scripts/test.sh --windows    the whole system cross-built as 32-bit Windows programs, in build-windows/,
#                                its tests run under Wine
set -euo pipefail
cd "$(dirname "$0")/.."

# Runs the tests of a Windows build under Wine, in the build's own prefix (the toolchain file names it),
# with one Wine server kept for the whole run: each test is a process of its own, and a server started
# anew for each would cost seconds apiece. wineboot makes the prefix and starts Wine's own processes,
# which outlive it: their output goes to a log, never into a test's.
test_windows_build() {
  local arch=$1 build=$2
  export WINEPREFIX=$PWD/$build/wine
  mkdir -p "$WINEPREFIX"
  wineserver -p
  trap 'wineserver -k || true' EXIT
  sh cmake/wine.sh "$arch" wineboot --init > "$build/wineboot.log" 2>&1
  # Wine has no Arial, the main font on Windows: DejaVu Sans, Linux's main font, stands in for it, so text
  # is drawn with the same pixels as on Linux and the text tests' expectations hold on both.
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$WINEPREFIX/drive_c/windows/Fonts/arial.ttf"
  # The tests that show a real window have a prefix of their own (cmake/mingw-w64.cmake), made here too.
  WINEPREFIX=$PWD/$build/wine-windowed sh cmake/wine.sh "$arch" wineboot --init >> "$build/wineboot.log" 2>&1
  WINEPREFIX=$PWD/$build/wine-windowed wineserver -w
  ctest --test-dir "$build" -j2 --output-on-failure --timeout 300
}

# Warnings fail the build: the 32-bit one is only compiled where it cannot run, and nothing else would show them.
build_windows() {
  local arch=$1 build=$2
  cmake -S . -B "$build" --toolchain cmake/mingw-w64.cmake -DARSCII_WINDOWS_ARCH="$arch" \
    -DARSCII_WINDOWS_LIBRARIES="$(bash scripts/windows_libraries.sh "$arch")" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$build" -j2
}

if [ "${1:-}" = "--windows" ]; then
  bash scripts/deps.sh --windows
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    build_windows i686 build-windows
    test_windows_build i686 build-windows
  else
    # Wine runs 32-bit Windows programs as 32-bit Linux processes, which some kernels refuse to start.
    echo "test.sh: this machine runs no 32-bit x86 programs: build-windows, the 32-bit programs of the" \
         "system's own platform, is only compiled (some 40% of this run's time), and the same tests run as" \
         "64-bit Windows programs, built in build-windows64" >&2
    build_windows i686 build-windows
    build_windows x86_64 build-windows64
    test_windows_build x86_64 build-windows64
  fi
  exit 0
fi

bash scripts/deps.sh
build=build
options=(-DBUILD_TESTING=ON -DARSCII_BUILD_BENCHMARKS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  options=(-DARSCII_SANITIZE=ON -DBUILD_TESTING=ON -DARSCII_BUILD_BENCHMARKS=OFF)
  # Any report ends the test that made it, and a failed test fails the run.
  export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j2
ctest --test-dir "$build" -j2 --output-on-failure --timeout 300
