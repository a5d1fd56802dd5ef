#!/usr/bin/env bash
# fuzz.sh [SECONDS] - build the libFuzzer targets with clang and run them for SECONDS in all (default 60),
# shared evenly: the text core's readers and file paths, then draw_image, sound_load and sound_effect on files
# of every format their loaders know (seeded with tests/fuzz/media_seeds, one small file of every format, and the
# media corpus of other projects' encoders, tests/media_corpus).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
each=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DARSCII_BUILD_FUZZERS=ON -DBUILD_TESTING=OFF \
  -DARSCII_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target text_core_fuzz media_fuzz -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/text_core_fuzz" "$work/media_fuzz"
cp tests/fuzz/media_seeds/* "$work/media_fuzz/"
find tests/media_corpus -maxdepth 1 -type f ! -name make.sh -exec cp {} "$work/media_fuzz/" \;

# fuzz TARGET [NAME=VALUE...] [-flag...]: runs one target for its share of the time, in the environment and
# with the libFuzzer flags given. The arena never gives memory back, so every input costs some: the limit
# leaves room for that (a picture may also take up to 1 GiB while it decodes). An input that takes more
# than 20 s is a hang, and a finding.
fuzz() {
  local target=$1 environment=() flags=()
  shift
  for word in "$@"; do
    if [[ $word == -* ]]; then flags+=("$word"); else environment+=("$word"); fi
  done
  if ! (cd "$work" && env "${environment[@]}" "$root/build-fuzz/tests/fuzz/$target" -max_total_time="$each" \
          -rss_limit_mb=4096 -timeout=20 -print_final_stats=1 "${flags[@]}" "$target" >"$work/$target.log" 2>&1); then
    cat "$work/$target.log"
    echo "fuzz.sh: $target found a fault (input above)"
    exit 1
  fi
  echo "== $target"
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target.log"
}

fuzz text_core_fuzz
# The media target's own messages would drown the log (standard output and error closed); the SDL libraries
# keep no frame pointers, so only the slow unwinder reaches the loader a leak comes from; leaks inside our
# dependencies' loaders are listed in media_lsan.supp.
fuzz media_fuzz -close_fd_mask=3 "ASAN_OPTIONS=fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
  "LSAN_OPTIONS=suppressions=$root/tests/fuzz/media_lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
