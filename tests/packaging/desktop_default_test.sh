#!/usr/bin/env bash
# Installs the build into a temporary prefix, registers its file type and desktop entry there as a
# package's triggers would, and asks GLib, as GNOME-like desktops do, whether the desktop entry
# loads (its TryExec found on PATH) and whether it opens description files by default.
# desktop-file-validate accepts entries that GLib's loader refuses, so it cannot stand in for this.
# Usage: desktop_default_test.sh BUILD_DIR APP_ID
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/check.sh"
build=$1 app_id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
# Both warn that the prefix is not where desktops look; below it is made so.
update-mime-database "$prefix/share/mime" >/dev/null 2>&1
update-desktop-database "$prefix/share/applications" >/dev/null 2>&1

# Only the temporary prefix and the system's own data: nobody's own choices of default programs.
mkdir -p "$work/home/.config" "$work/home/.local/share"
verdict=$(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CONFIG_DIRS="$work/none" XDG_DATA_DIRS="$prefix/share:/usr/share" PATH="$prefix/bin:$PATH" \
  /usr/bin/python3 - "$prefix/share/applications/$app_id.desktop" <<'PYTHON'
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio

try:
    entry = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
except TypeError:  # the constructor gives no entry at all
    entry = None
print("loads" if entry is not None else "refused")
default = Gio.AppInfo.get_default_for_type("application/x-ardix-description", False)
print(default.get_id() if default is not None else "no default")
PYTHON
)
{ read -r loads; read -r default; } <<<"$verdict"
[ "$loads" = loads ] || fail "GLib refuses the desktop entry (TryExec or Exec)"
[ "$default" = "$app_id.desktop" ] || fail "description files open with $default, not $app_id.desktop"
grep -qx 'application/x-ardix-description:application-x-ardix-description' "$prefix/share/mime/icons" ||
  fail "the file type names no icon of its own"
[ -s "$prefix/share/icons/hicolor/scalable/mimetypes/application-x-ardix-description.svg" ] ||
  fail "the file type's icon is not installed"
finish
