#!/usr/bin/env bash
# fuzz.sh [SECONDS] - build the libFuzzer targets with clang and run each for a bounded time (default 60 s).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DARSCII_BUILD_FUZZERS=ON -DBUILD_TESTING=OFF \
  -DARSCII_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target text_core_fuzz -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
# The arena never gives memory back, so every input costs some: the limit leaves room for that.
if ! (cd "$work" && "$OLDPWD/build-fuzz/tests/fuzz/text_core_fuzz" -max_total_time="$seconds" -rss_limit_mb=4096 \
        -print_final_stats=1 corpus >"$work/log" 2>&1); then
  cat "$work/log"
  echo "fuzz.sh: text_core_fuzz found a fault (input above)"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log"
