#!/usr/bin/env bash
# Makes a debug symbol package of CPack's again as dpkg and lintian expect: CPack names its files
# in md5sums by the path they were staged at, leaves the .debug files executable and the package's
# root private, and gives it no link from its doc folder to that of the package it serves, which
# Debian's own have. New entries are dated by SOURCE_DATE_EPOCH when it is set.
# Usage: mend_debug_package.sh PACKAGE.ddeb
set -euo pipefail
ddeb=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -R "$ddeb" "$tree"
package=$(dpkg-deb -f "$ddeb" Package)
chmod 0755 "$tree"
find "$tree/usr/lib/debug" -type f -exec chmod 0644 {} +
mkdir -p "$tree/usr/share/doc"
ln -s "${package%-dbgsym}" "$tree/usr/share/doc/$package"
(cd "$tree" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$tree/DEBIAN/md5sums"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  find "$tree" -newermt "@$SOURCE_DATE_EPOCH" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
fi
dpkg-deb --root-owner-group --build "$tree" "$ddeb" >/dev/null
