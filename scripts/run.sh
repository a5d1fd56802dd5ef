#!/usr/bin/env bash
# run.sh [chatdemo|fractaldemo] - install what is missing, build, and run the example programs.
#   no argument   the chat server in the background (trace in build/chatdemo.log), the viewer in front;
#                 closing the viewer stops the server
#   chatdemo      the chat relay server alone, its trace on this terminal (Ctrl-C stops it)
#   fractaldemo   the Mandelbrot viewer alone
# Without a display the viewer runs under Xvfb: its picture is saved to build/fractaldemo.png, then it is closed,
# and the chat server (when started) keeps running until Ctrl-C.
# On a tree already built and unchanged since, nothing is installed, configured or built again.
set -euo pipefail
cd "$(dirname "$0")/.."

chat=build/programs/chatdemo/chatdemo
viewer=build/programs/fractaldemo/fractaldemo
case "${1:-all}" in
  chatdemo) programs=("$chat") ;;
  fractaldemo) programs=("$viewer") ;;
  all) programs=("$chat" "$viewer") ;;
  *) echo "usage: $0 [chatdemo|fractaldemo]" >&2; exit 2 ;;
esac

# Up to date: every program is built, and no source, CMake file or script is newer than the oldest of them.
up_to_date() {
  local oldest=""
  for program in "${programs[@]}"; do
    [ -x "$program" ] || return 1
    if [ -z "$oldest" ] || [ "$program" -ot "$oldest" ]; then oldest=$program; fi
  done
  [ -z "$(find CMakeLists.txt cmake runtime modules programs scripts/deps.sh -newer "$oldest" -print -quit)" ]
}

if ! up_to_date; then
  echo "== installing what is missing (scripts/deps.sh)"
  bash scripts/deps.sh
  if [ ! -f build/CMakeCache.txt ]; then
    echo "== configuring into build/"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  echo "== building ${programs[*]##*/} (the first build takes a few minutes)"
  cmake --build build -j2 --target "${programs[@]##*/}"
fi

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
    if [ -z "${DISPLAY:-}" ]; then
      echo "chatdemo keeps running; Ctrl-C stops it"
      wait "$chat_pid"
    fi
    ;;
esac
