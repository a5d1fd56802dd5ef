#!/bin/sh
# wine.sh - runs a Windows program under Wine, headless (no display is opened) and quiet, without the .NET
# and HTML engines Wine would offer to install, in the prefix WINEPREFIX names: the emulator the Windows
# build's tests run with (cmake/mingw-w64.cmake).
#   cmake/wine.sh i686|x86_64 PROGRAM [ARGUMENTS...]
# A test that shows a real window names its X display in ARSCII_WINE_DISPLAY (cmake/wine_xvfb.sh does).
arch=$1
shift
unset DISPLAY WAYLAND_DISPLAY
if [ -n "${ARSCII_WINE_DISPLAY:-}" ]; then
  export DISPLAY="$ARSCII_WINE_DISPLAY"
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$arch" = x86_64 ]; then
  export WINELOADER=/usr/lib/wine/wine64  # Debian's wine64 has no command of its own
  exec "$WINELOADER" "$@"
fi
exec wine "$@"
