#!/usr/bin/env bash
# check_format.sh - every tracked C and C++ source must be laid out as .clang-format says; prints the files
# that are not and fails. `scripts/check_format.sh --fix` lays them out.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.c' '*.h' '*.cpp' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i --style=file "${sources[@]}"
  exit 0
fi
# One run over every file; each line out of place is reported as a warning naming its file.
report=$(clang-format --style=file --dry-run "${sources[@]}" 2>&1) || { echo "$report" >&2; exit 1; }
mapfile -t unformatted < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$report" |
                           sort -u)
for file in "${unformatted[@]}"; do
  echo "check_format.sh: $file is not laid out as .clang-format says (scripts/check_format.sh --fix)" >&2
done
[ ${#unformatted[@]} -eq 0 ] || { echo "check_format.sh: ${#unformatted[@]} of ${#sources[@]} files to lay out" >&2; exit 1; }
echo "check_format.sh: all ${#sources[@]} sources are laid out as .clang-format says"
