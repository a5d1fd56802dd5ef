#!/bin/sh
# wine_xvfb.sh - runs a Windows program under Wine on a private X server (Xvfb) of its own, for the tests that
# show a real window; cmake/wine.sh runs everything else headless. The prefix's Wine processes (its desktop
# among them) end before the program starts, so none lends it a desktop with no display, and before the server
# ends, so none is left holding a display that is gone.
#   cmake/wine_xvfb.sh i686|x86_64 PROGRAM [ARGUMENTS...]
here=$(dirname "$0")
wineserver -w
number=$(mktemp)
# The server writes its display number once it takes clients: no guessing at a free number.
Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$number" 2>/dev/null &
server=$!
while [ ! -s "$number" ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "wine_xvfb.sh: Xvfb did not start" >&2
    rm -f "$number"
    exit 1
  fi
  sleep 0.1
done
ARSCII_WINE_DISPLAY=:$(cat "$number") sh "$here/wine.sh" "$@"
status=$?
wineserver -w
kill "$server"
wait "$server"
rm -f "$number"
exit $status
