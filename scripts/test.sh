#!/usr/bin/env bash
# test.sh - install what is missing, build, and run every test.
#   scripts/test.sh              the ordinary build, in build/
#   scripts/test.sh --sanitize   everything under AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

build=build
options=(-DARSCII_BUILD_TESTS=ON -DARSCII_BUILD_BENCHMARKS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  options=(-DARSCII_SANITIZE=ON -DARSCII_BUILD_TESTS=ON -DARSCII_BUILD_BENCHMARKS=OFF)
  # Any report ends the test that made it, and a failed test fails the run.
  export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j2
ctest --test-dir "$build" -j2 --output-on-failure --timeout 300
