#!/usr/bin/env bash
# run.sh [chatdemo|fractaldemo] - install what is missing, build, and run the example programs.
#   no argument   the chat server in the background (trace in build/chatdemo.log), the viewer in front;
#                 closing the viewer stops the server
#   chatdemo      the chat relay server alone, its trace on this terminal (Ctrl-C stops it)
#   fractaldemo   the Mandelbrot viewer alone
# Without a display the viewer runs under Xvfb: its picture is saved to build/fractaldemo.png, then it is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target chatdemo fractaldemo >/dev/null

chat=build/programs/chatdemo/chatdemo
viewer=build/programs/fractaldemo/fractaldemo

run_viewer() {
  if [ -n "${DISPLAY:-}" ]; then
    "$viewer"
    return
  fi
  echo "No display: running the viewer under Xvfb; its picture goes to build/fractaldemo.png"
  xvfb-run -a -s "-screen 0 1024x1024x24" bash -c '
    "$1" & pid=$!
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    sleep 3  # the whole picture is computed before it is first shown
    import -window "$window" build/fractaldemo.png
    kill -TERM "$pid"; wait "$pid"' _ "$viewer"
}

case "${1:-all}" in
  chatdemo) exec "$chat" ;;
  fractaldemo) run_viewer ;;
  all)
    "$chat" >build/chatdemo.log 2>&1 &  # the server writes its trace out line by line itself
    chat_pid=$!
    trap 'kill "$chat_pid" 2>/dev/null || true' EXIT
    echo "chatdemo listens on port 1234 (join with: ncat localhost 1234); its trace: build/chatdemo.log"
    run_viewer
    ;;
  *) echo "usage: $0 [chatdemo|fractaldemo]" >&2; exit 2 ;;
esac
