#!/usr/bin/env bash
# check_reference.sh - every function declared in a public header (include/arscii/*.h* of the runtime and the
# modules), and every message of a unit's messages header, must be on docs/reference.md; prints the ones that
# are not and fails.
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
# Messages: each Arabic piece of a string in a messages header, cut at its printf conversions and line ends.
messages=$(perl -CSD -ne '
  while (/"((?:[^"\\]|\\.)*)"/g) {
    (my $text = $1) =~ s/\\n//g;
    for my $piece (split /%[-0-9.]*[a-z]+/, $text) {
      $piece =~ s/^\s+|\s+$//g;
      print "$piece\n" if $piece =~ /\p{Arabic}/;
    }
  }' runtime/*/src/messages.hpp modules/*/src/messages.hpp programs/chatdemo/src/trace_texts.hpp)
while IFS= read -r message; do
  if ! grep -qF -- "$message" "$reference"; then
    echo "check_reference.sh: the message $message is not on $reference" >&2
    missing=$((missing + 1))
  fi
done <<<"$messages"
count=$(wc -w <<<"$functions")
message_count=$(grep -c . <<<"$messages")
[ "$missing" -eq 0 ] || { echo "check_reference.sh: $missing of $count functions and $message_count messages missing" >&2; exit 1; }
echo "check_reference.sh: all $count functions of the public headers and $message_count messages are in $reference"
