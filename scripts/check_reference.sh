#!/usr/bin/env bash
# check_reference.sh - every function declared in a public header (include/arscii/*.h* of the runtime and the
# modules) must be named in docs/reference.md; prints the ones that are not and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
reference=docs/reference.md

# Declarations: comments and preprocessor lines dropped, then every name followed by its argument list and a
# ; or a body, that is not a keyword of the language.
functions=$(perl -0777 -ne '
  s{/\*.*?\*/}{}gs; s{//[^\n]*}{}g; s{^\s*#[^\n]*}{}gm;
  while (/\b([A-Za-z_]\w*)\s*\(([^()]|\([^()]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?[;{]/g) {
    print "$1\n" unless $1 =~ /^(if|for|while|switch|return|sizeof|alignas|decltype|static_assert|throw)$/;
  }' runtime/*/include/arscii/*.h* modules/*/include/arscii/*.h* | sort -u)

# The names the page shows in code spans.
named=$(perl -ne 'while (/`([^`]+)`/g) { print "$_\n" for $1 =~ /\w+/g }' "$reference" | sort -u)

missing=0
for name in $functions; do
  if ! grep -qx "$name" <<<"$named"; then
    echo "check_reference.sh: $name is declared in a public header but not named in $reference" >&2
    missing=$((missing + 1))
  fi
done
count=$(wc -w <<<"$functions")
[ "$missing" -eq 0 ] || { echo "check_reference.sh: $missing of $count functions missing" >&2; exit 1; }
echo "check_reference.sh: all $count functions of the public headers are in $reference"
