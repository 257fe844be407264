#!/usr/bin/env bash
# Makes the Debian package from the build, inspects its control fields and files, and runs
# ardix-cli from the unpacked package (it is never installed on the machine).
# Usage: deb_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/check.sh"
source "$here/installed_files.sh"
build=$1 app_id=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >/dev/null
deb=$work/ardix_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb") among: $(ls "$work")" >&2; exit 1; }

# The package names of a control field, one a line, without their versions.
package_names() {
  dpkg-deb -f "$deb" "$1" | sed 's/ *([^)]*)//g; s/, */\n/g'
}
depends=$(package_names Depends)
# libhpdf's package bears its library version.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libhpdf libjpeg62-turbo \
  libpango libcairo2; do
  grep -q "^$package" <<<"$depends" || fail "Depends names no $package: $depends"
done
recommends=$(package_names Recommends)
for package in xdg-utils fonts-liberation2 fonts-crosextra-carlito fonts-wine fonts-dejavu-core fonts-noto-core \
  fonts-noto-cjk fonts-wqy-microhei; do
  grep -qxF "$package" <<<"$recommends" || fail "Recommends names no $package: $recommends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), not $version"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
while read -r file; do
  grep -qxF "./usr/$file" <<<"$contents" || fail "not in the package: /usr/$file"
done < <(installed_files "$app_id")

dpkg-deb -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/ardix-cli" --version)" = "ardix-cli $version" ] || fail "the packaged ardix-cli --version"

finish
