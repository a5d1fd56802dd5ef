#!/usr/bin/env bash
# pictures.sh BUILD_FOLDER PICTURE_FOLDER NAME... - each example run under Xvfb, given the pointer and keys its
# picture shows, then its window saved as PICTURE_FOLDER/<name>.png. The target example_pictures runs it.
set -euo pipefail
build=$1 pictures=$2
shift 2
mkdir -p "$pictures"

# What a person does before each picture (xdotool commands on the example's window, WINDOW standing for it),
# and how many seconds the example then runs on.
declare -A input=(
  [mouse]="mousemove --window WINDOW 300 140 click --window WINDOW 1"
  [keyboard]="key --window WINDOW Right Right Right Up Up"
  [game]="mousemove --window WINDOW 240 300"
)
declare -A seconds=([game]=4 [music]=2)

export SDL_AUDIODRIVER=dummy  # Xvfb has no sound device
for name in "$@"; do
  xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    set -euo pipefail
    program=$1 picture=$2 actions=$3 wait=$4
    "$program" & pid=$!
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    sleep 0.5
    [ -z "$actions" ] || xdotool ${actions//WINDOW/$window}
    sleep "$wait"
    import -window "$window" "$picture"
    kill -TERM "$pid"; wait "$pid" || true' _ \
    "$build/$name" "$pictures/$name.png" "${input[$name]:-}" "${seconds[$name]:-1}"
  echo "$pictures/$name.png"
done
