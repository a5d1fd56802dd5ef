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
unformatted=0
for file in "${sources[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "check_format.sh: $file is not laid out as .clang-format says (scripts/check_format.sh --fix)" >&2
    unformatted=$((unformatted + 1))
  fi
done
[ "$unformatted" -eq 0 ] || { echo "check_format.sh: $unformatted of ${#sources[@]} files to lay out" >&2; exit 1; }
echo "check_format.sh: all ${#sources[@]} sources are laid out as .clang-format says"
