#!/usr/bin/env bash
# Usage: no_desktop_stack_test.sh FILE...
# The command line and the Python module run where no desktop is installed:
# neither they nor a library they load may need Qt Gui, Qt Widgets or what
# those bring with them (GL, keyboard maps, D-Bus, Qt's X connection).
# libX11 and libxcb may stay: cairo links them on Debian without ever
# opening a display.
set -euo pipefail
desktop='libQt6(Gui|Widgets|DBus|OpenGL|XcbQpa)|libX11-xcb|libEGL|libGLX|libOpenGL|libxkbcommon'
status=0
for file in "$@"; do
  needed=$(readelf -d "$file")
  loaded=$(ldd "$file")
  if found=$(grep -E "$desktop" <<<"$needed"$'\n'"$loaded"); then
    echo "FAIL: $file needs the desktop stack:" >&2
    echo "$found" >&2
    status=1
  fi
done
exit $status
