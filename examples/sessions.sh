#!/usr/bin/env bash
# sessions.sh BUILD_FOLDER CHATDEMO SESSION_FOLDER - each console example run as a person would run it, its
# terminal session (the commands, then what they printed) saved as SESSION_FOLDER/<name>.txt. The target
# example_sessions runs it. The chat runs in a network namespace of its own (unshare), so port 1234 is free.
set -euo pipefail
build=$(realpath "$1") chatdemo=$(realpath "$2") sessions=$(realpath "$3")
mkdir -p "$sessions"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The score: six runs in an empty folder, then the folder's one file, under its Arabic name.
(
  cd "$scratch"
  for run in 1 2 3 4 5 6; do
    echo '$ score_file'
    "$build/score_file"
  done
  echo '$ ls'
  ls
) >"$sessions/score_file.txt"

# The quiz: three answers typed, one of them wrong.
{
  echo "\$ printf 'القاهرة\\nhello\\nأزرق\\n' | quiz"
  printf 'القاهرة\nhello\nأزرق\n' | "$build/quiz"
  echo
} >"$sessions/quiz.txt"

# The chat: chatdemo, a client of ncat saying hello, then chat_client, which sees it and answers.
unshare -rn bash -c '
  set -euo pipefail
  build=$1 chatdemo=$2 scratch=$3
  ip link set lo up
  "$chatdemo" >"$scratch/trace" 2>&1 & server=$!
  until ncat -z 127.0.0.1 1234 2>/dev/null; do sleep 0.1; done
  (sleep 0.5; printf "hello from ncat"; sleep 2) | ncat 127.0.0.1 1234 >"$scratch/ncat" &
  echo "\$ chatdemo &"
  echo "\$ ncat 127.0.0.1 1234         # another terminal: types \"hello from ncat\""
  echo "\$ chat_client                 # types \"سلام عليكم\", then Ctrl-D"
  (sleep 1.5; printf "سلام عليكم\n"; sleep 0.5) | "$build/chat_client"
  wait %2
  echo "# what ncat received (the frame, NUL padding removed):"
  tr -d "\000" <"$scratch/ncat"
  echo
  kill "$server"' _ "$build" "$chatdemo" "$scratch" >"$sessions/chat_client.txt"

ls "$sessions"/{score_file,quiz,chat_client}.txt
