#!/usr/bin/env bash
# chatdemo_wine.sh - the Windows chatdemo.exe under Wine with two real TCP clients of Linux on 127.0.0.1:1234:
# a line of one reaches the other as a relay frame, the trace shows it, and a client that leaves and comes
# back is placed again and heard again.
#   chatdemo_wine.sh EMULATOR... CHATDEMO_EXE
set -euo pipefail
emulator=("${@:1:$#-1}")
exe=${!#}
work=$(mktemp -d)
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "chatdemo_wine.sh: $*" >&2
  echo "--- trace:" >&2
  cat "$work/trace" >&2
  echo "--- standard error:" >&2
  cat "$work/errors" >&2
  exit 1
}

# Waits until the trace holds `count` lines that are exactly `line` (Wine starts slowly: a minute's patience).
wait_lines() {
  local line=$1 count=${2:-1}
  for _ in $(seq 600); do
    [ "$(grep -c -x -F -- "$line" "$work/trace")" -ge "$count" ] && return 0
    kill -0 "$server" 2>/dev/null || fail "the server ended"
    sleep 0.1
  done
  fail "the trace never showed \"$line\" $count times"
}

# The frame every client is sent for a line: its bytes, then NUL bytes to 1024.
frame_of() { printf '%s' "$1" && head -c $((1024 - ${#1})) /dev/zero; }

# Reads one frame from a client's descriptor and compares it with the frame of a line.
expect_frame() {
  local fd=$1 line=$2
  timeout 60 head -c 1024 <&"$fd" > "$work/got" || fail "no frame for \"$line\" came"
  frame_of "$line" | cmp -s - "$work/got" || fail "the frame for \"$line\" is $(od -c "$work/got" | head -n 3)"
}

# The two trace lines of a relayed line, shown once for each recipient: the sender's slot, then the message
# as display text (each Latin letter of the letter code stands for an Arabic one).
expect_relay() {
  local relay
  relay=$(printf 'ترحيل من: %s\nالرسالة: %s' "$1" "$2")
  [[ "$(cat "$work/trace")" == *"$relay"* ]] || fail "the trace has no relay of \"$2\" from $1"
}

"${emulator[@]}" "$exe" > "$work/trace" 2> "$work/errors" &
server=$!
wait_lines 'في انتظار العملاء'

exec 3<> /dev/tcp/127.0.0.1/1234
wait_lines 'الخانة: 0'
exec 4<> /dev/tcp/127.0.0.1/1234
wait_lines 'الخانة: 1'

printf 'hello from the first' >&3
expect_frame 4 'hello from the first'
expect_relay 0 'هئللْ فرْم تهئ فِرست'

# The first client leaves; coming back, it takes its slot again, and hears the second.
exec 3>&-
wait_lines 'أغلق العميل: 0'
exec 3<> /dev/tcp/127.0.0.1/1234
wait_lines 'الخانة: 0' 2
printf 'welcome back' >&4
expect_frame 3 'welcome back'
expect_relay 1 'وئلشْمئ بَشك'

# The clients close first, so no connection of the server's port is left waiting out its close.
exec 3>&- 4>&-
wait_lines 'أغلق العميل: 1'
wait_lines 'أغلق العميل: 0' 2
echo "chatdemo under Wine relayed between two clients, one of them back after leaving"
